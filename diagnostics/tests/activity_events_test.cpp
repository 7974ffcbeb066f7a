#include "diagnostics/activity_events.h"

#include <gtest/gtest.h>

namespace tovix::diagnostics {
namespace {

using E = AnalyticsEvent;

TEST(ActivityEvents, ProductActivityIsTheAgentsRequestsRemindersAndSessions) {
  int count = 0;
  for (const auto event : allAnalyticsEvents()) count += ActivityEvents::isProductActivity(event);
  EXPECT_EQ(count, 6);
  for (const auto event : {E::agentEvent, E::permissionShown, E::reminderFired, E::reminderResolved,
                           E::breakSessionEvent, E::workSessionEvent}) {
    EXPECT_TRUE(ActivityEvents::isProductActivity(event)) << rawValue(event);
  }
}

TEST(ActivityEvents, HumanActivityDependsOnSomeProperties) {
  struct Case {
    AnalyticsEvent event;
    AnalyticsProperties properties;
    bool human;
  };
  const Case cases[] = {
      {E::permissionApproved, {}, true},
      {E::jumpedToAgent, {}, true},
      {E::updateBannerClicked, {}, true},
      {E::permissionShown, {}, false},
      {E::usageHeartbeat, {}, false},
      {E::radialMenuDismissed, {}, false},
      {E::navSectionViewed, {{"entrypoint", "initial"}}, false},
      {E::navSectionViewed, {{"entrypoint", "rail"}}, true},
      {E::navSectionViewed, {}, true},
      {E::appConnectionAction, {{"action", "test_passed"}}, false},
      {E::appConnectionAction, {{"action", "connect"}}, true},
      {E::appLifecycleChanged, {{"source", "onboarding_step"}}, false},
      {E::appLifecycleChanged, {{"source", "debug_api"}}, false},
      {E::appLifecycleChanged, {{"source", "dashboard"}}, true},
      {E::appLifecycleChanged, {{"source", 3}}, true},
      {E::appLifecycleChanged, {}, true},
      {E::workSessionEvent, {{"event", "started"}}, true},
      {E::workSessionEvent, {{"event", "step_skipped"}}, true},
      {E::workSessionEvent, {{"event", "completed"}}, false},
      {E::workSessionEvent, {{"event", true}}, false},
      {E::workSessionEvent, {}, false},
  };
  for (const auto& [event, properties, human] : cases) {
    EXPECT_EQ(ActivityEvents::isHumanActivity(event, properties), human) << rawValue(event) << " " << properties;
  }
  int count = 0;
  for (const auto event : allAnalyticsEvents()) {
    count += ActivityEvents::isHumanActivity(event, {{"event", "started"}});
  }
  EXPECT_EQ(count, 23);
}

}  // namespace
}  // namespace tovix::diagnostics
