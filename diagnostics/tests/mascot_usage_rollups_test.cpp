#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

using Names = std::vector<std::string>;
using mascot::MascotInputOrigin;

constexpr platform::Date t = kMorning;
constexpr const char* kRequested = "desktop_mascot_requested";
constexpr const char* kReacted = "desktop_mascot_reacted";
constexpr const char* kFailed = "desktop_mascot_animation_failed";
constexpr const char* kPlaybackFailed = "desktop_mascot_playback_failed";
constexpr const char* kResolved = "desktop_mascot_performance_resolved";

// The service is made, and its usage window begins, at kMorning.
class MascotUsageRollupsTest : public AnalyticsServiceTest {
 protected:
  MascotUsageRollupsTest() {
    analytics.start();
    loop.runPending();
  }

  Names mascotEvents() const { return eventNamesStartingWith("desktop_mascot_"); }

  void failure(const std::string& reason, const std::optional<std::string>& animationId,
               const std::optional<std::string>& edgeId, const std::optional<std::string>& nodeId,
               const std::optional<MascotInputOrigin>& origin, platform::Date at) {
    analytics.recordAnimationFailed(reason, "wave", false, animationId, edgeId, nodeId, origin, at);
  }

  const MascotInputOrigin origin{.requestId = "req-1",
                                 .appId = "app.pets",
                                 .inputSource = "app",
                                 .resolutionId = "res-1",
                                 .requestedInput = "wave",
                                 .deliveredInput = "wave_big",
                                 .personalityAppId = "app.persona",
                                 .personalityOutcome = "selected",
                                 .personalitySelectionId = "sel-1"};
};

TEST_F(MascotUsageRollupsTest, RequestsAreCountedBySourceFamilyAndAction) {
  analytics.recordBehaviorRequested("claude-code", "celebrate", t + 1);
  analytics.recordBehaviorRequested("", "celebrate", t + 2);
  analytics.recordBehaviorRequested(std::nullopt, std::nullopt, t + 3);
  analytics.recordBehaviorRequested("claude-code", "", t + 4);
  analytics.recordActionRequested("app.timer", "wave", t + 5);
  analytics.recordActionRequested("app.timer", "wave", t + 6);
  analytics.recordActionRequested(std::nullopt, "jump", t + 7);
  analytics.recordActionRequested("app.timer", "", t + 8);  // no action: not counted
  analytics.recordActionRequested("app.timer", std::nullopt, t + 9);
  analytics.flushMascotUsage(t + 42.75);

  EXPECT_EQ(mascotEvents(), Names{kRequested});
  auto expected = base();
  expected.update({{"window_start_ms", 1'741'946'400'000},
                   {"window_end_ms", 1'741'946'442'750},
                   {"window_seconds", 42},
                   {"count", 4},
                   {"action_count", 3},
                   {"sources", {{"claude-code", 2}, {"unknown", 2}}},
                   {"families", {{"celebrate", 2}}},
                   {"action_counts_by_name", {{"wave", 2}, {"jump", 1}}},
                   {"requested_actions_by_source", {{"app.timer", {{"wave", 2}}}, {"unknown", {{"jump", 1}}}}}});
  EXPECT_EQ(sink.propertiesOf(kRequested).back(), expected);

  analytics.flushMascotUsage(t + 50);
  EXPECT_EQ(mascotEvents(), Names{kRequested}) << "the next window starts empty";
}

TEST_F(MascotUsageRollupsTest, PlayedAnimationsAreCountedAndTimedById) {
  analytics.recordAnimationPlayed("t-1", "wave", false, t + 10);
  analytics.recordAnimationPlayed("t-1", "wave", false, t + 11);
  analytics.recordAnimationPlayed("t-1", "wave", false, t + 12.5);
  analytics.recordAnimationPlayed("l-1", "idle", true, t + 13);
  analytics.flushMascotUsage(t + 25.346);

  ASSERT_EQ(mascotEvents(), Names{kReacted});
  auto first = sink.propertiesOf(kReacted)[0];
  EXPECT_EQ(first["reactions"], 3);
  EXPECT_EQ(first["loops"], 1);
  EXPECT_EQ(first["transition_counts"], AnalyticsProperties({{"wave", 3}}));
  EXPECT_EQ(first["transition_counts_by_id"], AnalyticsProperties({{"t-1", 3}}));
  EXPECT_EQ(first["loop_counts"], AnalyticsProperties({{"idle", 1}}));
  EXPECT_EQ(first["loop_counts_by_id"], AnalyticsProperties({{"l-1", 1}}));
  EXPECT_EQ(first["transition_seconds_by_id"], AnalyticsProperties({{"t-1", 3.0}}));
  EXPECT_EQ(first["loop_seconds_by_id"], AnalyticsProperties({{"l-1", 12.35}})) << "rounded to two decimals";
  EXPECT_EQ(first["transition_labels_by_id"], AnalyticsProperties({{"t-1", "wave"}}));
  EXPECT_EQ(first["loop_labels_by_id"], AnalyticsProperties({{"l-1", "idle"}}));
  EXPECT_FALSE(first.contains("active_ms")) << "no mascot is playing";
  EXPECT_FALSE(first.contains("mascot_name"));

  // The loop goes on playing: the next window reports its time alone.
  analytics.flushMascotUsage(t + 30.346);
  ASSERT_EQ(sink.propertiesOf(kReacted).size(), 2u);
  auto second = sink.propertiesOf(kReacted)[1];
  EXPECT_EQ(second["reactions"], 0);
  EXPECT_EQ(second["loops"], 0);
  EXPECT_EQ(second["loop_counts"], AnalyticsProperties::object());
  EXPECT_EQ(second["loop_seconds_by_id"], AnalyticsProperties({{"l-1", 5.0}}));
  EXPECT_EQ(second["loop_labels_by_id"], AnalyticsProperties({{"l-1", "idle"}}));
  EXPECT_EQ(second["transition_seconds_by_id"], AnalyticsProperties::object());

  // A clock set back credits nothing, so there is nothing to report.
  analytics.flushMascotUsage(t + 20);
  EXPECT_EQ(sink.propertiesOf(kReacted).size(), 2u);
}

TEST_F(MascotUsageRollupsTest, ARecordFiveMinutesIntoTheWindowClosesItFirst) {
  analytics.recordBehaviorRequested("a", std::nullopt, t + 10);
  analytics.recordBehaviorRequested("a", std::nullopt, t + 299.5);
  EXPECT_EQ(mascotEvents(), Names{});

  analytics.recordBehaviorRequested("b", std::nullopt, t + 300);
  ASSERT_EQ(sink.propertiesOf(kRequested).size(), 1u);
  auto closed = sink.propertiesOf(kRequested)[0];
  EXPECT_EQ(closed["count"], 2);
  EXPECT_EQ(closed["sources"], AnalyticsProperties({{"a", 2}}));
  EXPECT_EQ(closed["window_end_ms"], 1'741'946'700'000);

  analytics.flushMascotUsage(t + 400);
  auto next = sink.propertiesOf(kRequested)[1];
  EXPECT_EQ(next["count"], 1);
  EXPECT_EQ(next["sources"], AnalyticsProperties({{"b", 1}}));
  EXPECT_EQ(next["window_start_ms"], 1'741'946'700'000);
  EXPECT_EQ(next["window_seconds"], 100);
}

TEST_F(MascotUsageRollupsTest, AMascotChangeSendsTheRollupsUnderThePreviousMascot) {
  const auto id = *platform::Uuid::parse("6F1C2B7E-3D4A-4C8B-9E2F-0A1B2C3D4E5F");
  loop.clock().setNow(t + 50);
  analytics.setVisibleMascot(MascotAnalyticsIdentity{"Pip", id, "listing-pip"});
  EXPECT_EQ(sink.eventNames(), Names{}) << "no mascot was playing before";
  analytics.recordAnimationPlayed("l-1", "idle", true, t + 60);
  analytics.recordAnimationFailed("decode", "idle", true, "l-2", std::nullopt, std::nullopt, std::nullopt, t + 70);

  loop.clock().setNow(t + 130);
  analytics.setVisibleMascot(MascotAnalyticsIdentity{"Bo"});
  EXPECT_EQ(sink.eventNames(), (Names{"desktop_daily_active", "desktop_usage_heartbeat", kReacted, kFailed}));
  for (const auto& capture : sink.captures) {
    EXPECT_EQ(capture.properties.value("mascot_name", ""), "Pip") << capture.event;
    EXPECT_EQ(capture.properties.value("active_mascot_id", ""), id.text()) << capture.event;
  }
  auto reacted = sink.propertiesOf(kReacted)[0];
  EXPECT_EQ(reacted["active_ms"], 80'000) << "Pip played from +50 to +130";
  EXPECT_EQ(reacted["loop_seconds_by_id"], AnalyticsProperties({{"l-1", 70.0}}));
  auto failed = sink.propertiesOf(kFailed)[0];
  EXPECT_EQ(failed["count"], 1);
  EXPECT_EQ(failed["reasons"], AnalyticsProperties({{"decode", 1}}));
  EXPECT_EQ(failed["transitions"], AnalyticsProperties({{"idle", 1}}));

  // The same mascot again changes nothing.
  const auto sent = sink.captures.size();
  analytics.setVisibleMascot(MascotAnalyticsIdentity{" Bo "});
  EXPECT_EQ(sink.captures.size(), sent);

  // The next window began at the change; active time is capped to a window.
  analytics.flushMascotUsage(t + 800);
  auto next = sink.propertiesOf(kReacted).back();
  EXPECT_EQ(next["window_start_ms"], 1'741'946'530'000);
  EXPECT_EQ(next["mascot_name"], "Bo");
  EXPECT_FALSE(next.contains("active_mascot_id"));
  EXPECT_EQ(next["active_ms"], 300'000);
  EXPECT_EQ(next["loop_seconds_by_id"], AnalyticsProperties({{"l-1", 670.0}}));
}

TEST_F(MascotUsageRollupsTest, FailuresAreRolledUpAndReportedOnceEachWhenTheyCameFromAResolution) {
  auto noResolution = origin;
  noResolution.resolutionId.reset();
  struct Case {
    std::optional<std::string> animationId, edgeId, nodeId;
    std::optional<MascotInputOrigin> origin;
    std::string reason;
    std::optional<std::string> reportedTarget;
  };
  const std::optional<std::string> none;
  const Case cases[] = {
      {"anim-1", none, none, origin, "decode", "anim-1"},
      {"anim-1", none, none, origin, "decode", none},  // the same failure again
      {"anim-1", none, none, origin, "missing", "anim-1"},
      {none, "edge-1", "node-1", origin, "decode", "edge-1"},
      {none, none, "node-1", origin, "decode", "node-1"},
      {none, none, none, origin, "decode", "wave"},  // the label
      {"anim-1", none, none, std::nullopt, "decode", none},
      {"anim-1", none, none, noResolution, "decode", none},
  };
  platform::Date at = t;
  for (const auto& c : cases) {
    const auto before = sink.propertiesOf(kPlaybackFailed).size();
    failure(c.reason, c.animationId, c.edgeId, c.nodeId, c.origin, at += 1);
    const auto reports = sink.propertiesOf(kPlaybackFailed);
    if (!c.reportedTarget) {
      EXPECT_EQ(reports.size(), before) << c.animationId.value_or("-") << " " << c.reason;
      continue;
    }
    ASSERT_EQ(reports.size(), before + 1) << *c.reportedTarget << " " << c.reason;
    EXPECT_EQ(reports.back()["animation_id"], *c.reportedTarget);
    EXPECT_EQ(reports.back()["failure_reason"], c.reason);
  }

  auto expected = base();
  expected.update({{"request_id", "req-1"},
                   {"animation_id", "edge-1"},
                   {"animation_label", "wave"},
                   {"playback_kind", "transition"},
                   {"is_loop", false},
                   {"resolution_id", "res-1"},
                   {"requested_input", "wave"},
                   {"delivered_input", "wave_big"},
                   {"source_app_id", "app.pets"},
                   {"input_source", "app"},
                   {"personality_app_id", "app.persona"},
                   {"personality_outcome", "selected"},
                   {"personality_selection_id", "sel-1"},
                   {"edge_id", "edge-1"},
                   {"node_id", "node-1"},
                   {"playback_outcome", "failed"},
                   {"failure_reason", "decode"}});
  EXPECT_EQ(sink.propertiesOf(kPlaybackFailed)[2], expected);

  analytics.flushMascotUsage(at + 1);
  auto rollup = sink.propertiesOf(kFailed).back();
  EXPECT_EQ(rollup["count"], 8) << "every failure is counted";
  EXPECT_EQ(rollup["reasons"], AnalyticsProperties({{"decode", 7}, {"missing", 1}}));
  EXPECT_EQ(rollup["transitions"], AnalyticsProperties({{"wave", 8}}));
}

TEST_F(MascotUsageRollupsTest, NothingIsCountedWhileAnalyticsIsOffOrNotStarted) {
  const auto recordEverything = [this](AnalyticsService& service, platform::Date at) {
    service.recordBehaviorRequested("a", "b", at);
    service.recordActionRequested("a", "wave", at);
    service.recordAnimationPlayed("t-1", "wave", false, at);
    service.recordAnimationFailed("decode", "wave", false, "t-1", std::nullopt, std::nullopt, origin, at);
  };
  defaults.set("analytics_enabled", false);
  recordEverything(analytics, t + 10);
  defaults.set("analytics_enabled", true);
  analytics.flushMascotUsage(t + 20);

  AnalyticsService notStarted{dependencies(sink)};
  recordEverything(notStarted, t + 30);
  notStarted.start();
  notStarted.flushMascotUsage(t + 40);

  EXPECT_EQ(mascotEvents(), Names{});
}

TEST_F(MascotUsageRollupsTest, OnlyFallbackAndUnsupportedResolutionsAreReportedOncePerRequest) {
  mascot::MascotRequestedInput composed{
      .id = "req-1",
      .source = "app",
      .appId = "app.pets",
      .target = mascot::MascotInputTarget::action("wave"),
      .inputLifetime = mascot::MascotInputLifetime::held,
      .performanceComposition = mascot::MascotPerformanceComposition{
          .resolutionId = "res-1", .requestedInput = "wave", .providerAppId = "app.persona", .selectionId = "sel-1"}};
  struct Step {
    std::string requestId, outcome;
    bool sent;
  };
  const Step steps[] = {{"req-1", "delivered", false}, {"req-1", "fallback", true},   {"req-1", "fallback", false},
                        {"req-1", "unsupported", true}, {"req-2", "fallback", true}, {"req-2", "unsupported", true},
                        {"req-2", "unsupported", false}};
  for (const auto& [requestId, outcome, sent] : steps) {
    auto request = composed;
    request.id = requestId;
    const auto before = sink.captures.size();
    analytics.trackMascotPerformanceResolution("res-1", request, "wave", "wave_big", outcome);
    EXPECT_EQ(sink.captures.size() - before, sent ? 1u : 0u) << requestId << " " << outcome;
  }

  auto expected = base();
  expected.update({{"resolution_id", "res-1"},
                   {"request_id", "req-1"},
                   {"requested_input", "wave"},
                   {"delivery_outcome", "fallback"},
                   {"input_source", "app"},
                   {"personality_evaluated", true},
                   {"personality_selected_variation", true},
                   {"personality_changed_input", true},
                   {"input_lifetime", "hold"},
                   {"delivered_input", "wave_big"},
                   {"source_app_id", "app.pets"},
                   {"personality_app_id", "app.persona"},
                   {"personality_outcome", "selected"},
                   {"personality_selection_id", "sel-1"}});
  EXPECT_EQ(sink.propertiesOf(kResolved)[0], expected);

  const mascot::MascotRequestedInput plain{
      .id = "req-3", .source = "agent", .target = mascot::MascotInputTarget::action("idle")};
  analytics.trackMascotPerformanceResolution("res-3", plain, "idle", std::nullopt, "unsupported");
  auto bare = base();
  bare.update({{"resolution_id", "res-3"},
               {"request_id", "req-3"},
               {"requested_input", "idle"},
               {"delivery_outcome", "unsupported"},
               {"input_source", "agent"},
               {"personality_evaluated", false},
               {"personality_selected_variation", false},
               {"personality_changed_input", false},
               {"input_lifetime", "pulse"}});
  EXPECT_EQ(sink.propertiesOf(kResolved).back(), bare);
}

TEST_F(MascotUsageRollupsTest, AtTheEndTheMascotWindowsCloseBeforeTheLastHeartbeat) {
  analytics.startMascotVisibility("Pip", std::nullopt, std::nullopt, "overlay_active", t);
  loop.advance(30);
  analytics.recordBehaviorRequested("a", std::nullopt, t + 30);
  sink.calls.clear();
  analytics.trackSessionEnd(t + 40);

  EXPECT_EQ(sink.calls,
            (Names{"capture desktop_mascot_visible_rollup", "capture desktop_mascot_requested",
                   "capture desktop_daily_active", "capture desktop_usage_heartbeat",
                   "capture desktop_app_backgrounded", "flush"}));
  EXPECT_EQ(sink.propertiesOf("desktop_mascot_visible_rollup").back()["flush_reason"], "session_end");
  EXPECT_EQ(sink.propertiesOf("desktop_usage_heartbeat").back()["overlay_active"], false)
      << "the visible mascot is forgotten first";
}

}  // namespace
}  // namespace tovix::diagnostics
