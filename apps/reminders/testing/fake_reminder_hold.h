#pragma once

#include "apps/reminders/reminder_hold.h"

namespace tovix::apps::testing {

// A reminder hold the test sets.
struct FakeReminderHold final : ReminderHoldSource {
  ReminderHoldState reminderHold(platform::Date) const override { return state; }
  ReminderHoldState state;
};

}  // namespace tovix::apps::testing
