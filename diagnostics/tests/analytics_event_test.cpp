#include "diagnostics/analytics_event.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tovix::diagnostics {
namespace {

TEST(AnalyticsEvent, EveryCaseHasItsOwnPrefixedSnakeCaseName) {
  std::set<std::string_view> names;
  for (const auto event : allAnalyticsEvents()) {
    const auto name = rawValue(event);
    EXPECT_TRUE(name.starts_with("desktop_")) << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << name;
    EXPECT_FALSE(name.ends_with("_")) << name;
    EXPECT_EQ(name.find("__"), std::string_view::npos) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 74u);
}

TEST(AnalyticsEvent, CaseNamesAreTheEventNamesInCamelCase) {
  const std::pair<AnalyticsEvent, std::string_view> cases[] = {
      {AnalyticsEvent::appLaunched, "desktop_app_launched"},
      {AnalyticsEvent::jumpedToAgent, "desktop_jumped_to_agent"},
      {AnalyticsEvent::ideExtensionStatusRefreshed, "desktop_ide_extension_status_refreshed"},
      {AnalyticsEvent::analyticsCrashTestRequested, "desktop_analytics_crash_test_requested"},
      {AnalyticsEvent::operationalError, "desktop_operational_error"},
      {AnalyticsEvent::onboardingFirstReactionVerified, "desktop_onboarding_first_reaction_verified"},
      {AnalyticsEvent::systemHealthAlert, "desktop_system_health_alert"},
  };
  for (const auto& [event, name] : cases) EXPECT_EQ(rawValue(event), name);
  EXPECT_EQ(allAnalyticsEvents().front(), AnalyticsEvent::appLaunched);
  EXPECT_EQ(allAnalyticsEvents().back(), AnalyticsEvent::systemHealthAlert);
}

TEST(AnalyticsEvent, IsBuiltOnlyFromAnExactEventName) {
  for (const auto event : allAnalyticsEvents()) EXPECT_EQ(analyticsEventFromRawValue(rawValue(event)), event);
  for (const std::string_view unknown : {"", "jumped_to_agent", "desktop_", "Desktop_jumped_to_agent",
                                         "desktop_jumped_to_agent ", "desktop_jumpedToAgent"}) {
    EXPECT_EQ(analyticsEventFromRawValue(unknown), std::nullopt) << unknown;
  }
}

}  // namespace
}  // namespace tovix::diagnostics
