#include "apps/reminders/reminder_hold.h"

namespace tovix::apps {

ReminderHoldState MascotAwareReminderHold::reminderHold(platform::Date at) const {
  if (isMascotPaused_()) return ReminderHoldState::paused();
  if (!workHold_) return ReminderHoldState::none();
  return workHold_->reminderHold(at);
}

}  // namespace tovix::apps
