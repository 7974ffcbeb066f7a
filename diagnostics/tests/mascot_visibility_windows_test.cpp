#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kRollup = "desktop_mascot_visible_rollup";

// The service is made and started at kMorning, with its heartbeat running.
class MascotVisibilityWindowsTest : public AnalyticsServiceTest {
 protected:
  MascotVisibilityWindowsTest() {
    analytics.start();
    loop.runPending();
  }

  platform::Date now() { return loop.clock().now(); }

  void show(const std::optional<std::string>& name, const std::optional<platform::Uuid>& id = std::nullopt) {
    analytics.startMascotVisibility(name, id, std::nullopt, "overlay_active", now());
  }

  void lockScreen(bool locked) {
    analytics.applySessionState(locked, std::nullopt, std::nullopt, locked ? "screen_locked" : "screen_unlocked",
                                now());
  }

  std::vector<AnalyticsProperties> rollups() const { return sink.propertiesOf(kRollup); }

  const platform::Uuid pipId = *platform::Uuid::parse("6F1C2B7E-3D4A-4C8B-9E2F-0A1B2C3D4E5F");
  const platform::Uuid boId = *platform::Uuid::parse("0B5E9A3C-1F2D-4E6A-8B7C-9D0E1F2A3B4C");
};

TEST_F(MascotVisibilityWindowsTest, AShownMascotIsReportedEveryMinute) {
  show("Pip");
  loop.advance(60);

  ASSERT_EQ(rollups().size(), 1u);
  const auto windowId = rollups()[0]["visibility_session_id"];
  EXPECT_TRUE(platform::Uuid::parse(windowId.get<std::string>()));
  auto expected = base();
  expected.update({{"session_id", analytics.sessionId()},
                   {"visibility_session_id", windowId},
                   {"mascot_name", "Pip"},
                   {"visible_ms", 60'000},
                   {"window_start_ms", 1'741'946'400'000},
                   {"window_end_ms", 1'741'946'460'000},
                   {"window_seconds", 60},
                   {"raw_window_start_ms", 1'741'946'400'000},
                   {"raw_window_seconds", 60},
                   {"discarded_gap_ms", 0},
                   {"visible_session_elapsed_ms", 60'000},
                   {"start_reason", "overlay_active"},
                   {"flush_reason", "interval"},
                   {"screen_locked", false},
                   {"display_asleep", false},
                   {"system_asleep", false}});
  EXPECT_EQ(rollups()[0], expected);

  loop.advance(120);
  ASSERT_EQ(rollups().size(), 3u);
  EXPECT_EQ(rollups()[2]["visibility_session_id"], windowId);
  EXPECT_EQ(rollups()[2]["visible_ms"], 60'000);
  EXPECT_EQ(rollups()[2]["visible_session_elapsed_ms"], 180'000);
}

TEST_F(MascotVisibilityWindowsTest, LockingClosesTheWindowAndUnlockingOpensANewOne) {
  show("Pip");
  loop.advance(90);
  sink.captures.clear();
  lockScreen(true);

  EXPECT_EQ(sink.eventNames(), (Names{"desktop_daily_active", "desktop_usage_heartbeat", kRollup}));
  auto closing = rollups()[0];
  EXPECT_EQ(closing["flush_reason"], "screen_locked");
  EXPECT_EQ(closing["visible_ms"], 30'000);
  loop.advance(600);
  EXPECT_EQ(rollups().size(), 1u) << "a closed window has no timer";

  // A display waking while the screen is still locked opens nothing.
  analytics.applySessionState(std::nullopt, false, std::nullopt, "display_awake", now());
  loop.advance(60);
  EXPECT_EQ(rollups().size(), 1u);

  lockScreen(false);
  EXPECT_EQ(rollups().size(), 1u);
  loop.advance(60);
  ASSERT_EQ(rollups().size(), 2u);
  auto reopened = rollups()[1];
  EXPECT_NE(reopened["visibility_session_id"], closing["visibility_session_id"]);
  EXPECT_EQ(reopened["start_reason"], "screen_unlocked");
  EXPECT_EQ(reopened["visible_ms"], 60'000);
  EXPECT_EQ(reopened["visible_session_elapsed_ms"], 60'000);
}

TEST_F(MascotVisibilityWindowsTest, AStallCountsAtMostTwoMinutesAndABackwardClockNothing) {
  show("Pip");
  loop.clock().setNow(now() + 240);  // the loop stalls
  loop.advance(60);
  ASSERT_EQ(rollups().size(), 1u);
  auto stalled = rollups()[0];
  EXPECT_EQ(stalled["visible_ms"], 120'000);
  EXPECT_EQ(stalled["window_seconds"], 120);
  EXPECT_EQ(stalled["raw_window_seconds"], 300);
  EXPECT_EQ(stalled["discarded_gap_ms"], 180'000);
  EXPECT_EQ(stalled["window_start_ms"], 1'741'946'580'000);
  EXPECT_EQ(stalled["raw_window_start_ms"], 1'741'946'400'000);

  loop.clock().setNow(now() - 100);
  loop.advance(60);  // 40 s before the last flush
  EXPECT_EQ(rollups().size(), 1u);
  loop.advance(60);  // 20 s after it
  ASSERT_EQ(rollups().size(), 2u);
  EXPECT_EQ(rollups()[1]["visible_ms"], 20'000);
  EXPECT_EQ(rollups()[1]["raw_window_start_ms"], 1'741'946'700'000);
}

TEST_F(MascotVisibilityWindowsTest, TheSameMascotAgainKeepsItsWindowAndAnotherReplacesIt) {
  show("Pip");
  loop.advance(30);
  show(" Pip ");
  EXPECT_EQ(rollups().size(), 0u);
  loop.advance(30);
  ASSERT_EQ(rollups().size(), 1u);
  EXPECT_EQ(rollups()[0]["visible_ms"], 60'000) << "the first window's timer goes on";

  loop.advance(20);
  show("Bo");
  ASSERT_EQ(rollups().size(), 2u);
  EXPECT_EQ(rollups()[1]["flush_reason"], "mascot_replaced");
  EXPECT_EQ(rollups()[1]["mascot_name"], "Pip");
  EXPECT_EQ(rollups()[1]["visible_ms"], 20'000);

  loop.advance(60);
  ASSERT_EQ(rollups().size(), 3u) << "only the new window's timer runs";
  EXPECT_EQ(rollups()[2]["mascot_name"], "Bo");
  EXPECT_EQ(rollups()[2]["start_reason"], "overlay_active");
  EXPECT_NE(rollups()[2]["visibility_session_id"], rollups()[0]["visibility_session_id"]);
}

TEST_F(MascotVisibilityWindowsTest, ABlankNameClosesTheWindowAndForgetsTheMascot) {
  show("Pip");
  loop.advance(10);
  show("  \n");
  ASSERT_EQ(rollups().size(), 1u);
  EXPECT_EQ(rollups()[0]["flush_reason"], "missing_mascot");

  lockScreen(true);
  lockScreen(false);
  loop.advance(120);
  EXPECT_EQ(rollups().size(), 1u);
  analytics.trackUsageHeartbeat(now());
  EXPECT_EQ(sink.propertiesOf("desktop_usage_heartbeat").back()["overlay_active"], false);
}

TEST_F(MascotVisibilityWindowsTest, AMascotShownWhileLockedWaitsForTheUnlock) {
  lockScreen(true);
  show("Pip");
  loop.advance(120);
  EXPECT_EQ(rollups().size(), 0u);

  lockScreen(false);
  loop.advance(60);
  ASSERT_EQ(rollups().size(), 1u);
  EXPECT_EQ(rollups()[0]["start_reason"], "screen_unlocked");
  EXPECT_EQ(rollups()[0]["visible_ms"], 60'000);
}

TEST_F(MascotVisibilityWindowsTest, TheWindowNamesTheMascotsIdsItKnows) {
  // Shown before its runtime plays: no id yet.
  show("Pip");
  loop.advance(60);
  EXPECT_FALSE(rollups()[0].contains("active_mascot_id"));

  // The runtime of that mascot plays: the window learns its ids.
  analytics.setVisibleMascot(MascotAnalyticsIdentity{"Pip", pipId, "listing-pip"});
  loop.advance(60);
  EXPECT_EQ(rollups()[1]["active_mascot_id"], pipId.text());
  EXPECT_EQ(rollups()[1]["active_mascot_listing_id"], "listing-pip");

  // The window's ids win over those of the playing mascot.
  analytics.startMascotVisibility("Bo", boId, " listing-bo ", "overlay_active", now());
  loop.advance(60);
  auto bo = rollups().back();
  EXPECT_EQ(bo["mascot_name"], "Bo");
  EXPECT_EQ(bo["active_mascot_id"], boId.text());
  EXPECT_EQ(bo["active_mascot_listing_id"], "listing-bo");
  EXPECT_EQ(bo["visible_mascot_id"], pipId.text()) << "the base properties name the playing mascot";
}

TEST_F(MascotVisibilityWindowsTest, ThePlayingMascotTravelsWithEveryEvent) {
  analytics.setSelectedMascot(MascotAnalyticsIdentity{"Sel", std::nullopt, std::nullopt});
  struct Case {
    std::optional<MascotAnalyticsIdentity> mascot;
    AnalyticsProperties keys;
  };
  const Case cases[] = {
      {MascotAnalyticsIdentity{" Pip \n", pipId, " listing-1 "},
       {{"mascot_name", "Pip"},
        {"active_mascot_id", pipId.text()},
        {"visible_mascot_id", pipId.text()},
        {"active_mascot_listing_id", "listing-1"},
        {"visible_mascot_listing_id", "listing-1"}}},
      {MascotAnalyticsIdentity{"Bo", std::nullopt, "  "}, {{"mascot_name", "Bo"}}},
      {MascotAnalyticsIdentity{"   ", pipId, "listing-1"}, AnalyticsProperties::object()},
      {std::nullopt, AnalyticsProperties::object()},
  };
  for (const auto& [mascot, keys] : cases) {
    analytics.setVisibleMascot(mascot);
    analytics.track(AnalyticsEvent::mascotChanged);
    auto expected = base();
    expected["selected_mascot_name"] = "Sel";
    expected.update(keys);
    EXPECT_EQ(sink.propertiesOf("desktop_mascot_changed").back(), expected) << keys.dump();
  }
}

TEST_F(MascotVisibilityWindowsTest, TheOverlayGoingAwayClosesTheWindow) {
  show("Pip");
  analytics.trackUsageHeartbeat(now());
  EXPECT_EQ(sink.propertiesOf("desktop_usage_heartbeat").back()["overlay_active"], true);

  loop.advance(15);
  analytics.stopMascotVisibility("overlay_inactive", now());
  ASSERT_EQ(rollups().size(), 1u);
  EXPECT_EQ(rollups()[0]["flush_reason"], "overlay_inactive");
  EXPECT_EQ(rollups()[0]["visible_ms"], 15'000);
  loop.advance(120);
  EXPECT_EQ(rollups().size(), 1u);
  analytics.trackUsageHeartbeat(now());
  EXPECT_EQ(sink.propertiesOf("desktop_usage_heartbeat").back()["overlay_active"], false);
}

TEST_F(MascotVisibilityWindowsTest, TurningAnalyticsOffSendsTheLastReportAndClosesTheWindow) {
  show("Pip");
  loop.advance(45);
  sink.captures.clear();
  analytics.setEnabled(false, true);
  EXPECT_EQ(sink.eventNames(), (Names{kRollup, "desktop_analytics_opted_out"}));
  EXPECT_EQ(rollups()[0]["flush_reason"], "analytics_disabled");

  analytics.setEnabled(true, false);
  loop.advance(120);
  EXPECT_EQ(rollups().size(), 1u) << "the visible mascot was forgotten";
}

TEST_F(MascotVisibilityWindowsTest, WhileAnalyticsIsOffWindowsStillFlushWithoutReporting) {
  defaults.set("analytics_enabled", false);
  show("Pip");
  loop.advance(60);
  EXPECT_EQ(rollups().size(), 0u);

  defaults.set("analytics_enabled", true);
  loop.advance(60);
  ASSERT_EQ(rollups().size(), 1u);
  EXPECT_EQ(rollups()[0]["visible_ms"], 60'000) << "the skipped flush moved the flush instant";
  EXPECT_EQ(rollups()[0]["visible_session_elapsed_ms"], 120'000);
}

TEST_F(MascotVisibilityWindowsTest, TheTimersOfAServiceThatIsGoneDoNothing) {
  auto gone = std::make_unique<AnalyticsService>(dependencies(sink));
  gone->start();
  gone->startMascotVisibility("Pip", std::nullopt, std::nullopt, "overlay_active", now());
  loop.runPending();  // the first window's timer runs
  gone->startMascotVisibility("Bo", std::nullopt, std::nullopt, "overlay_active", now());
  gone.reset();  // before the second window's timer is set up
  loop.advance(120);
  EXPECT_EQ(rollups().size(), 0u);
}

}  // namespace
}  // namespace tovix::diagnostics
