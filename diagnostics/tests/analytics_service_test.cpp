#include "diagnostics/analytics_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/tests/analytics_service_fixture.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

TEST_F(AnalyticsServiceTest, SendsOneAgentEventPerSessionEveryFiveMinutes) {
  struct Step {
    std::optional<std::string> sessionId;
    double secondsLater;
    bool sent;
  };
  const Step steps[] = {
      {"a", 0, true},
      {"a", 299, false},
      {"b", 100, true},
      {std::nullopt, 120, true},
      {"unknown", 130, false},  // events without a session share "unknown"
      {std::nullopt, 200, false},
      {"", 210, true},  // an empty id is a session of its own
      {"a", 300, true},
      {"a", 599, false},
      {"b", 400, true},
  };
  for (const auto& [sessionId, secondsLater, sent] : steps) {
    const auto before = agentEventCount();
    agentEvent(sessionId, kMorning + secondsLater);
    EXPECT_EQ(agentEventCount() - before, sent ? 1u : 0u) << sessionId.value_or("<none>") << " at +" << secondsLater;
  }
}

TEST_F(AnalyticsServiceTest, AgentEventCarriesWhatWasGivenAndNeverTheSessionId) {
  analytics.trackAgentEvent("codex-cli", "Stop", "s-1", "codex", "codexCLI", kMorning);
  analytics.trackAgentEvent(std::nullopt, std::nullopt, "s-2", std::nullopt, std::nullopt, kMorning);

  ASSERT_EQ(sink.eventNames(),
            (std::vector<std::string>{"desktop_daily_active", "desktop_agent_event", "desktop_agent_event"}));
  const AnalyticsProperties base = {{"device", "macos_desktop"},
                                    {"device_id", analytics.deviceId()},
                                    {"analytics_schema_version", 2},
                                    {"analytics_environment", "production"}};
  auto given = base;
  given.update({{"source", "codex-cli"}, {"hook_event_name", "Stop"}, {"assistant", "codex"}, {"assistant_client_kind", "codexCLI"}});
  auto absent = base;
  absent.update({{"source", "unknown"}, {"hook_event_name", "unknown"}});
  EXPECT_EQ(sink.captures[1].properties, given);
  EXPECT_EQ(sink.captures[2].properties, absent);
}

TEST_F(AnalyticsServiceTest, MarksEachUtcDayOfThisDeviceActiveOnce) {
  // 2025-03-14T23:59:00Z, then past midnight UTC.
  constexpr platform::Date lateEvening = 1'741'996'740.0;
  agentEvent("a", lateEvening);
  agentEvent("b", lateEvening + 30);
  agentEvent("c", lateEvening + 70);

  EXPECT_EQ(sink.eventNames(), (std::vector<std::string>{"desktop_daily_active", "desktop_agent_event", "desktop_agent_event",
                                                         "desktop_daily_active", "desktop_agent_event"}));
  ASSERT_FALSE(analytics.deviceId().empty());
  EXPECT_EQ(defaults.string(AnalyticsService::lastDailyActiveKey), "2025-03-15|" + analytics.deviceId());
  EXPECT_EQ(sink.captures[0].properties["device_id"], analytics.deviceId());
}

TEST_F(AnalyticsServiceTest, WithAnalyticsOffNothingIsSentButTheDayIsStillMarked) {
  defaults.set("analytics_enabled", false);
  agentEvent("a", kMorning);
  EXPECT_TRUE(sink.captures.empty());
  EXPECT_EQ(defaults.string(AnalyticsService::lastDailyActiveKey), "2025-03-14|" + analytics.deviceId());

  defaults.set("analytics_enabled", true);
  agentEvent("b", kMorning + 10);
  EXPECT_EQ(sink.eventNames(), std::vector<std::string>{"desktop_agent_event"});
}

TEST_F(AnalyticsServiceTest, CallerPropertiesOverrideTheCommonOnes) {
  analytics.track(AnalyticsEvent::dailyActive, {{"device_id", "override"}, {"extra", 1}});
  ASSERT_EQ(sink.captures.size(), 1u);
  EXPECT_EQ(sink.captures[0].properties["device_id"], "override");
  EXPECT_EQ(sink.captures[0].properties["extra"], 1);
  EXPECT_EQ(sink.captures[0].properties["device"], "macos_desktop");
}

TEST_F(AnalyticsServiceTest, ReadsTheDeviceIdFileTrimmed) {
  ASSERT_FALSE(platform::writeFileAtomically(deviceIdFile(), " \tnot-a-uuid-but-kept\n", {.createPrivateFolder = true}));
  analytics.start();
  EXPECT_EQ(analytics.deviceId(), "not-a-uuid-but-kept");
}

TEST_F(AnalyticsServiceTest, MakesADeviceIdWhenThereIsNoneAndKeepsIt) {
  for (const auto& content : {std::optional<std::string>(), std::optional<std::string>(" \n")}) {
    if (content) {
      ASSERT_FALSE(platform::writeFileAtomically(deviceIdFile(), *content, {.createPrivateFolder = true}));
    }
    testing::RecordingAnalyticsSink otherSink;
    AnalyticsService first(defaults, paths, otherSink);
    first.start();
    EXPECT_TRUE(platform::Uuid::parse(first.deviceId())) << first.deviceId();
    EXPECT_EQ(readDeviceIdFile(), first.deviceId());

    AnalyticsService second(defaults, paths, otherSink);
    second.start();
    EXPECT_EQ(second.deviceId(), first.deviceId());
    std::filesystem::remove(deviceIdFile());
  }
}

}  // namespace
}  // namespace tovix::diagnostics
