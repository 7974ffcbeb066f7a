#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

using Names = std::vector<std::string>;

// 2025-03-14T23:59:00Z, a minute before a UTC day change.
constexpr platform::Date kLateEvening = 1'741'996'740.0;

class AnalyticsUsageSignalsTest : public AnalyticsServiceTest {
 protected:
  // Starts the service and its heartbeat timer, with nothing sent yet.
  void startHeartbeat() {
    analytics.start();
    loop.runPending();
    sink.captures.clear();
  }

  std::vector<AnalyticsProperties> heartbeats() const { return sink.propertiesOf("desktop_usage_heartbeat"); }

  void lockScreen(bool locked) {
    analytics.applySessionState(locked, std::nullopt, std::nullopt, locked ? "screen_locked" : "screen_unlocked",
                                loop.clock().now());
  }
};

TEST_F(AnalyticsUsageSignalsTest, HeartbeatReportsTheActiveTimeEveryFiveMinutes) {
  dashboardVisible = true;
  startHeartbeat();
  loop.advance(AnalyticsService::heartbeatInterval);

  EXPECT_EQ(sink.eventNames(), (Names{"desktop_daily_active", "desktop_usage_heartbeat"}));
  auto expected = base();
  expected.update({{"session_id", analytics.sessionId()},
                   {"elapsed_seconds", 300},
                   {"raw_elapsed_seconds", 300},
                   {"discarded_gap_seconds", 0},
                   {"dashboard_visible", true},
                   {"overlay_active", false},
                   {"screen_locked", false},
                   {"display_asleep", false},
                   {"system_asleep", false}});
  ASSERT_EQ(heartbeats().size(), 1u);
  EXPECT_EQ(heartbeats()[0], expected);

  loop.advance(AnalyticsService::heartbeatInterval);
  EXPECT_EQ(heartbeats().size(), 2u);
}

TEST_F(AnalyticsUsageSignalsTest, HeartbeatCutsLongGapsAndCountsNegativeOnesAsNothing) {
  startHeartbeat();
  struct Gap {
    double seconds;
    int elapsed, raw, discarded;
  };
  const Gap gaps[] = {{900, 600, 900, 300}, {600, 600, 600, 0}, {-50, 0, 0, 0}, {12.9, 12, 12, 0}};
  platform::Date at = kMorning;
  for (const auto& [seconds, elapsed, raw, discarded] : gaps) {
    at += seconds;
    analytics.trackUsageHeartbeat(at);
    const auto sent = heartbeats().back();
    EXPECT_EQ(sent["elapsed_seconds"], elapsed) << seconds;
    EXPECT_EQ(sent["raw_elapsed_seconds"], raw) << seconds;
    EXPECT_EQ(sent["discarded_gap_seconds"], discarded) << seconds;
  }
}

TEST_F(AnalyticsUsageSignalsTest, LockedOrSleepingTimeIsNotCounted) {
  startHeartbeat();
  loop.advance(100);
  lockScreen(true);
  ASSERT_EQ(heartbeats().size(), 1u);
  EXPECT_EQ(heartbeats()[0]["elapsed_seconds"], 100);

  loop.advance(1000);  // timer heartbeats while locked send nothing
  analytics.applySessionState(std::nullopt, false, std::nullopt, "display_awake", loop.clock().now());
  loop.advance(10);
  EXPECT_EQ(heartbeats().size(), 1u);

  lockScreen(false);  // unlocking at +1110 sends no heartbeat
  EXPECT_EQ(heartbeats().size(), 1u);
  // The timer's next turn, at +1200, counts from the unlock.
  loop.advance(90);
  ASSERT_EQ(heartbeats().size(), 2u);
  EXPECT_EQ(heartbeats()[1]["elapsed_seconds"], 90);

  analytics.applySessionState(std::nullopt, std::nullopt, true, "system_asleep", loop.clock().now());
  analytics.applySessionState(true, std::nullopt, std::nullopt, "screen_locked", loop.clock().now());
  EXPECT_EQ(heartbeats().size(), 3u) << "only the first step into inactivity sends";
}

TEST_F(AnalyticsUsageSignalsTest, DailyActiveOncePerUtcDayAlsoWhenBecomingActive) {
  analytics.start();
  analytics.trackDailyActiveIfNeeded(kLateEvening);
  analytics.trackDailyActiveIfNeeded(kLateEvening + 30);
  analytics.applySessionState(true, std::nullopt, std::nullopt, "screen_locked", kLateEvening + 40);
  analytics.applySessionState(false, std::nullopt, std::nullopt, "screen_unlocked", kLateEvening + 70);
  EXPECT_EQ(sink.propertiesOf("desktop_daily_active").size(), 2u);
  EXPECT_EQ(defaults.string(AnalyticsService::lastDailyActiveKey), "2025-03-15|" + analytics.deviceId());
}

TEST_F(AnalyticsUsageSignalsTest, DailyProductAndHumanSignalsAcrossADayChange) {
  struct Step {
    AnalyticsEvent event;
    AnalyticsProperties properties;
    double at;
    Names sent;
  };
  using E = AnalyticsEvent;
  const std::string product = "desktop_daily_product_active", human = "desktop_daily_human_active";
  const Step steps[] = {
      {E::appLaunched, {}, kLateEvening, {"desktop_app_launched"}},
      {E::navSectionViewed, {{"entrypoint", "initial"}}, kLateEvening + 1, {"desktop_nav_section_viewed"}},
      {E::workSessionEvent, {{"event", "tick"}}, kLateEvening + 2, {"desktop_work_session_event", product}},
      {E::workSessionEvent, {{"event", "started"}}, kLateEvening + 3, {"desktop_work_session_event", human}},
      {E::jumpedToAgent, {}, kLateEvening + 4, {"desktop_jumped_to_agent"}},
      // Past midnight UTC: a human event marks both.
      {E::jumpedToAgent, {}, kLateEvening + 61, {"desktop_jumped_to_agent", product, human}},
      {E::permissionShown, {}, kLateEvening + 62, {"desktop_permission_shown"}},
  };
  analytics.start();
  for (const auto& step : steps) {
    loop.clock().setNow(step.at);
    const auto before = sink.captures.size();
    analytics.track(step.event, step.properties);
    Names sent;
    for (auto i = before; i < sink.captures.size(); ++i) sent.push_back(sink.captures[i].event);
    EXPECT_EQ(sent, step.sent) << rawValue(step.event) << " at " << step.at;
  }
  const auto signal = sink.propertiesOf(human).back();
  EXPECT_EQ(signal["trigger_event"], "desktop_jumped_to_agent");
  EXPECT_EQ(signal["device_id"], analytics.deviceId());
}

TEST_F(AnalyticsUsageSignalsTest, SigningInStartsTheDayAgainForTheUser) {
  analytics.start();
  analytics.track(AnalyticsEvent::permissionApproved);
  analytics.linkUser("user-a", std::nullopt, std::nullopt);
  analytics.track(AnalyticsEvent::permissionApproved);
  analytics.track(AnalyticsEvent::permissionApproved);
  EXPECT_EQ(sink.propertiesOf("desktop_daily_human_active").size(), 2u);
  EXPECT_EQ(defaults.string(AnalyticsService::lastDailyHumanActiveKey), "2025-03-14|user-a");
}

TEST_F(AnalyticsUsageSignalsTest, AtTheEndTheLastHeartbeatAndTheRunLengthLeaveBeforeTheFlush) {
  startHeartbeat();
  loop.advance(250.5);
  sink.calls.clear();
  analytics.trackSessionEnd(loop.clock().now());

  EXPECT_EQ(sink.calls, (Names{"capture desktop_daily_active", "capture desktop_usage_heartbeat",
                               "capture desktop_app_backgrounded", "flush"}));
  EXPECT_EQ(heartbeats().back()["elapsed_seconds"], 250);
  const auto end = sink.propertiesOf("desktop_app_backgrounded").back();
  EXPECT_EQ(end["session_id"], analytics.sessionId());
  EXPECT_EQ(end["duration_ms"], 250'500);

  // Locked at the end: no heartbeat; off: nothing at all.
  lockScreen(true);
  sink.calls.clear();
  analytics.trackSessionEnd(loop.clock().now());
  EXPECT_EQ(sink.calls, (Names{"capture desktop_app_backgrounded", "flush"}));
  sink.calls.clear();
  defaults.set("analytics_enabled", false);
  analytics.trackSessionEnd(loop.clock().now());
  EXPECT_EQ(sink.calls, Names{});
}

TEST_F(AnalyticsUsageSignalsTest, SendsOneAgentEventPerSessionEveryFiveMinutes) {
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

TEST_F(AnalyticsUsageSignalsTest, AgentEventCarriesWhatWasGivenAndNeverTheSessionId) {
  analytics.trackAgentEvent("codex-cli", "Stop", "s-1", "codex", "codexCLI", kMorning);
  analytics.trackAgentEvent(std::nullopt, std::nullopt, "s-2", std::nullopt, std::nullopt, kMorning);

  const auto events = sink.propertiesOf("desktop_agent_event");
  ASSERT_EQ(events.size(), 2u);
  auto given = base();
  given.update({{"source", "codex-cli"},
                {"hook_event_name", "Stop"},
                {"assistant", "codex"},
                {"assistant_client_kind", "codexCLI"}});
  auto absent = base();
  absent.update({{"source", "unknown"}, {"hook_event_name", "unknown"}});
  EXPECT_EQ(events[0], given);
  EXPECT_EQ(events[1], absent);
  EXPECT_EQ(sink.eventNames().front(), "desktop_daily_active");
}

TEST_F(AnalyticsUsageSignalsTest, WithAnalyticsOffNothingIsSentButTheDayIsStillMarked) {
  defaults.set("analytics_enabled", false);
  agentEvent("a", kMorning);
  EXPECT_TRUE(sink.captures.empty());
  EXPECT_EQ(defaults.string(AnalyticsService::lastDailyActiveKey), "2025-03-14|" + analytics.deviceId());

  defaults.set("analytics_enabled", true);
  agentEvent("b", kMorning + 10);
  EXPECT_EQ(sink.eventNames(), (Names{"desktop_agent_event", "desktop_daily_product_active"}));
}

}  // namespace
}  // namespace tovix::diagnostics
