#include "diagnostics/crash_diagnostics_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

class CrashDiagnosticsServiceTest : public ::testing::Test {
 protected:
  CrashDiagnosticsServiceTest() { defaults.registerDefaults({{"analytics_enabled", true}}); }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop;
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  testing::RecordingAnalyticsSink sink;
  AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()}};
  CrashDiagnosticsService crashDiagnostics{defaults, analytics};
};

TEST_F(CrashDiagnosticsServiceTest, CrashTestEndpointIsEnabledOnlyBySettingTheSwitch) {
  const std::pair<std::optional<bool>, bool> cases[] = {{std::nullopt, false}, {false, false}, {true, true}};
  for (const auto& [stored, enabled] : cases) {
    if (stored)
      defaults.set("crash_test_endpoint_enabled", *stored);
    else
      defaults.remove("crash_test_endpoint_enabled");
    EXPECT_EQ(crashDiagnostics.isCrashTestEndpointEnabled(), enabled) << (stored ? *stored : -1);
  }
}

TEST_F(CrashDiagnosticsServiceTest, TestCrashSendsTheRunsSessionAndTriggerThenFlushes) {
  crashDiagnostics.triggerAnalyticsTestCrash("debug_api");

  ASSERT_EQ(sink.eventNames(), std::vector<std::string>{"desktop_analytics_crash_test_requested"});
  const auto& properties = sink.captures[0].properties;
  EXPECT_EQ(properties["trigger"], "debug_api");
  EXPECT_EQ(properties["session_id"], analytics.sessionId());
  EXPECT_TRUE(platform::Uuid::parse(analytics.sessionId())) << analytics.sessionId();
  EXPECT_EQ(properties["device_id"], analytics.deviceId());
  EXPECT_EQ(sink.flushCount, 1);
}

TEST_F(CrashDiagnosticsServiceTest, TestCrashWithAnalyticsOffSendsAndFlushesNothing) {
  defaults.set("analytics_enabled", false);
  crashDiagnostics.triggerAnalyticsTestCrash("settings_developer_button");
  EXPECT_TRUE(sink.captures.empty());
  EXPECT_EQ(sink.flushCount, 0);
}

}  // namespace
}  // namespace tovix::diagnostics
