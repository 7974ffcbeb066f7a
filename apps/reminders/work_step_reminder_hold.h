#pragma once

#include "apps/reminders/reminder_hold.h"
#include "apps/workwithme/work_with_me_store.h"

namespace tovix::apps {

// Reminders wait while a work-with-me session is in a work or rest step.
class WorkStepReminderHold final : public ReminderHoldSource {
 public:
  // The store must outlive the hold.
  explicit WorkStepReminderHold(const WorkWithMeStore& store) : store_(store) {}

  ReminderHoldState reminderHold(platform::Date at) const override;

 private:
  const WorkWithMeStore& store_;
};

}  // namespace tovix::apps
