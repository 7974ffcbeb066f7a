#include "apps/reminders/work_step_reminder_hold.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

TEST(WorkStepReminderHoldTest, AWorkOrRestStepHoldsRemindersUntilItEnds) {
  platform::testing::TempFolder folder;
  platform::ManualClock clock{1'750'000'000.0};
  WorkWithMeStore store(folder / WorkWithMeStore::kFileName, clock);
  const WorkStepReminderHold hold(store);
  const auto t = clock.now();

  EXPECT_EQ(hold.reminderHold(t), ReminderHoldState::none());
  store.begin(WorkSession::begin(platform::Uuid::random(), WorkFlow::defaultFlow(), t));
  EXPECT_EQ(hold.reminderHold(t + 600), ReminderHoldState::work(t + 1500));
  EXPECT_EQ(hold.reminderHold(t + 1620), ReminderHoldState::rest(t + 1800));
  EXPECT_EQ(hold.reminderHold(t + 12000), ReminderHoldState::none());
}

}  // namespace
}  // namespace tovix::apps
