#include "apps/reminders/work_step_reminder_hold.h"

namespace tovix::apps {

ReminderHoldState WorkStepReminderHold::reminderHold(platform::Date at) const {
  const auto hold = store_.reminderHold(at);
  switch (hold.kind) {
    case WorkReminderHold::Kind::work:
      return ReminderHoldState::work(hold.endsAt);
    case WorkReminderHold::Kind::rest:
      return ReminderHoldState::rest(hold.endsAt);
    case WorkReminderHold::Kind::none:
      break;
  }
  return ReminderHoldState::none();
}

}  // namespace tovix::apps
