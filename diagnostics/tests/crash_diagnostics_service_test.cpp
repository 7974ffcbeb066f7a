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

  void store(const char* name, platform::DefaultsValue value) {
    defaults.set(std::string(CrashDiagnosticsService::prefix) + name, std::move(value));
  }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop;
  platform::ManualClock& clock = loop.clock();
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", clock};
  testing::RecordingAnalyticsSink sink;
  AnalyticsService analytics{{.appDefaults = defaults, .paths = paths, .sink = sink, .main = loop, .clock = clock}};
  CrashDiagnosticsService crashDiagnostics{defaults, analytics, loop, clock, "1.4.0", ""};
};

TEST_F(CrashDiagnosticsServiceTest, FirstLaunchRecordsTheRunWithoutReporting) {
  crashDiagnostics.startCurrentRun("session-1", 1'750'000'000);

  EXPECT_TRUE(sink.captures.empty());
  const auto run = crashDiagnostics.previousRunSnapshot();
  ASSERT_TRUE(run.runId);
  EXPECT_TRUE(platform::Uuid::parse(*run.runId));
  EXPECT_EQ(run.sessionId, "session-1");
  EXPECT_EQ(run.startedAt, 1'750'000'000);
  EXPECT_EQ(run.lastSeenAt, 1'750'000'000);
  EXPECT_EQ(run.cleanExit, false);
  EXPECT_EQ(run.appVersion, "1.4.0");
  EXPECT_EQ(run.buildNumber, "unknown");
  EXPECT_FALSE(defaults.object("crash_diagnostics.ended_at"));
}

TEST_F(CrashDiagnosticsServiceTest, OnlyAnUncleanPreviousRunIsReportedOnce) {
  struct Case {
    const char* name;
    bool withRunId;
    std::optional<bool> cleanExit;
    bool reported;
  };
  const Case cases[] = {{"unclean", true, false, true},
                        {"clean", true, true, false},
                        {"clean_exit absent", true, std::nullopt, false},
                        {"no run id", false, false, false},
                        {"clean_exit not a Boolean", true, std::nullopt, false}};
  for (const auto& c : cases) {
    for (const auto& key : defaults.storedKeys()) defaults.remove(key);
    sink.captures.clear();
    if (c.withRunId) store("run_id", "RUN-A");
    if (c.cleanExit) store("clean_exit", *c.cleanExit);
    if (std::string(c.name) == "clean_exit not a Boolean") store("clean_exit", std::int64_t{0});
    crashDiagnostics.startCurrentRun("s", clock.now());
    crashDiagnostics.markCleanExit(clock.now());
    crashDiagnostics.startCurrentRun("s", clock.now());  // sees the clean run the first start wrote
    EXPECT_EQ(sink.eventNames().size(), c.reported ? 1u : 0u) << c.name;
    if (c.reported) EXPECT_EQ(sink.eventNames()[0], "desktop_unclean_previous_exit");
    EXPECT_NE(crashDiagnostics.previousRunSnapshot().runId, "RUN-A") << c.name;
  }
}

TEST_F(CrashDiagnosticsServiceTest, UncleanExitEventCarriesThePreviousRun) {
  store("run_id", "RUN-A");
  store("session_id", "SESSION-A");
  store("started_at", platform::DefaultsDate{1'772'357'400});  // 2026-03-01T09:30:00Z
  store("last_seen_at", platform::DefaultsDate{1'772'357'495.9});
  store("clean_exit", false);
  store("app_version", "1.3.0");
  store("build_number", "77");

  crashDiagnostics.startCurrentRun("SESSION-B", clock.now());

  ASSERT_EQ(sink.captures.size(), 1u);
  const auto& properties = sink.captures[0].properties;
  EXPECT_EQ(properties["previous_clean_exit"], false);
  EXPECT_EQ(properties["previous_run_id"], "RUN-A");
  EXPECT_EQ(properties["previous_session_id"], "SESSION-A");
  EXPECT_EQ(properties["previous_started_at"], "2026-03-01T09:30:00Z");
  EXPECT_EQ(properties["previous_last_seen_at"], "2026-03-01T09:31:35Z");
  EXPECT_EQ(properties["seconds_between_start_and_last_seen"], 95);
  EXPECT_EQ(properties["previous_app_version"], "1.3.0");
  EXPECT_EQ(properties["previous_build_number"], "77");
}

TEST_F(CrashDiagnosticsServiceTest, SnapshotPropertiesLeaveOutWhatIsMissingAndNeverGoNegative) {
  CrashDiagnosticsService::PreviousRunSnapshot snapshot;
  EXPECT_EQ(snapshot.analyticsProperties(), AnalyticsProperties({{"previous_clean_exit", false}}));
  snapshot.startedAt = 1'000;
  snapshot.lastSeenAt = 900;  // the clock was set back
  snapshot.cleanExit = true;
  const auto properties = snapshot.analyticsProperties();
  EXPECT_EQ(properties["seconds_between_start_and_last_seen"], 0);
  EXPECT_EQ(properties["previous_clean_exit"], true);
  EXPECT_FALSE(properties.contains("previous_run_id"));
}

TEST_F(CrashDiagnosticsServiceTest, HeartbeatRefreshesLastSeenUntilTheCleanExit) {
  crashDiagnostics.startCurrentRun("s", clock.now());
  EXPECT_FALSE(crashDiagnostics.isHeartbeatRunning());  // set up in a later turn
  crashDiagnostics.startHeartbeat();
  loop.runPending();
  EXPECT_TRUE(crashDiagnostics.isHeartbeatRunning());
  EXPECT_EQ(loop.activeTimers(), 1u);

  const auto started = clock.now();
  loop.advance(29);
  EXPECT_EQ(crashDiagnostics.previousRunSnapshot().lastSeenAt, started);
  loop.advance(1);
  EXPECT_EQ(crashDiagnostics.previousRunSnapshot().lastSeenAt, started + 30);
  loop.advance(30);
  EXPECT_EQ(crashDiagnostics.previousRunSnapshot().lastSeenAt, started + 60);

  crashDiagnostics.markCleanExit(clock.now() + 5);
  loop.advance(60);
  const auto run = crashDiagnostics.previousRunSnapshot();
  EXPECT_EQ(run.lastSeenAt, started + 65);
  EXPECT_EQ(defaults.date("crash_diagnostics.ended_at"), started + 65);
  EXPECT_EQ(run.cleanExit, true);
  EXPECT_FALSE(crashDiagnostics.isHeartbeatRunning());
}

TEST_F(CrashDiagnosticsServiceTest, CleanExitBeforeTheHeartbeatIsSetUpLeavesNoTimer) {
  crashDiagnostics.startCurrentRun("s", clock.now());
  crashDiagnostics.markCleanExit(clock.now());
  loop.runPending();
  EXPECT_FALSE(crashDiagnostics.isHeartbeatRunning());
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(CrashDiagnosticsServiceTest, HeartbeatOfAServiceThatIsGoneDoesNothing) {
  auto service = std::make_unique<CrashDiagnosticsService>(defaults, analytics, loop, clock, "1", "1");
  service->startHeartbeat();
  service.reset();
  loop.advance(120);
  EXPECT_EQ(defaults.storedKeys(), std::vector<std::string>{});
}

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
