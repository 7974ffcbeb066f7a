#include "apps/builtin/break_system_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/reminders/testing/fake_reminder_hold.h"
#include "apps/reminders/testing/recording_analytics.h"
#include "apps/reminders/testing/recording_app_context.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;

constexpr platform::Date kStart = 1'750'000'000;

class BreakSystemAppTest : public ::testing::Test {
 protected:
  BreakSystemAppTest() {
    recorder.settings = {{"intervalMinutes", 30}, {"breakMinutes", 5}};
    app.start(recorder.context());
  }

  // Ticks every ten seconds up to `seconds` after the start, as the runtime does.
  void tickUntil(double seconds) {
    while (clock.now() + 10 <= kStart + seconds) {
      clock.advance(10);
      app.onTimer("tick");
    }
  }
  void idle(bool value) { app.onInput("activity::isIdle", value, recorder.context()); }
  std::vector<AnalyticsProperties> events(AnalyticsEvent event) const { return analytics.of(event); }
  bool promptShown() const { return recorder.visibleSurface == "reminder"; }

  platform::ManualClock clock{kStart};
  testing::RecordingAppContext recorder{"break"};
  testing::RecordingAnalytics analytics;
  std::shared_ptr<testing::FakeReminderHold> hold = std::make_shared<testing::FakeReminderHold>();
  BreakSystemApp app{[this] { return clock.now(); },
                     analytics.track(),
                     hold};
};

TEST_F(BreakSystemAppTest, ABreakEveryIntervalThatEndsWithAToastAndAFocusCue) {
  EXPECT_EQ(app.nextBreakAt(), kStart + 1800);
  EXPECT_FALSE(app.breakEndsAt());
  tickUntil(1790);
  EXPECT_FALSE(promptShown());
  tickUntil(1800);
  ASSERT_TRUE(promptShown());
  EXPECT_EQ(agents::toJson(recorder.shows.back().props)["primaryAction"], "skip");
  EXPECT_EQ(recorder.shows.back().ttlSeconds, std::nullopt);
  EXPECT_EQ(recorder.held.at("app:reminder").name, "behavior::rest");
  EXPECT_EQ(recorder.held.at("app:reminder").priority, 80);
  EXPECT_TRUE(app.isOnBreak());
  EXPECT_FALSE(app.nextBreakAt());
  EXPECT_EQ(app.breakEndsAt(), kStart + 2100);
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).back(),
            (AnalyticsProperties{{"app_id", "break"}, {"kind", "break_start"}}));
  EXPECT_EQ(
      events(AnalyticsEvent::breakSessionEvent).back(),
      (AnalyticsProperties{
          {"app_id", "break"}, {"event", "started"}, {"planned_duration_seconds", 300}, {"duration_seconds", 0}}));

  tickUntil(2090);
  EXPECT_TRUE(promptShown());
  tickUntil(2100);
  EXPECT_FALSE(promptShown());
  ASSERT_EQ(recorder.spawns.size(), 1u);
  EXPECT_EQ(recorder.spawns[0].surfaceId, "tovix.toast");
  EXPECT_EQ(recorder.spawns[0].ttlSeconds, 5);
  EXPECT_EQ(agents::toJson(recorder.spawns[0].props)["body"], "Back to it.");
  const auto& cue = recorder.held.at("app:reminder");
  EXPECT_EQ(cue.name, "behavior::focus");
  EXPECT_EQ(cue.ttlSeconds, 4);
  EXPECT_EQ(cue.mode, mascot::MascotInputMode::interrupt);
  EXPECT_EQ(events(AnalyticsEvent::breakSessionEvent).back()["duration_seconds"], 300);
  EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back(),
            (AnalyticsProperties{{"app_id", "break"}, {"result", "completed"}}));
  EXPECT_EQ(app.nextBreakAt(), kStart + 2100 + 1800);
}

TEST_F(BreakSystemAppTest, SettingsBelowAMinuteCountAsOneAndNoContextFallsBack) {
  recorder.settings = {{"intervalMinutes", 0.5}, {"breakMinutes", 0}};
  EXPECT_EQ(app.nextBreakAt(), kStart + 60);
  tickUntil(60);
  EXPECT_EQ(app.breakEndsAt(), kStart + 120);
  app.stop();
  EXPECT_FALSE(app.nextBreakAt());
  EXPECT_FALSE(app.breakEndsAt());
}

TEST_F(BreakSystemAppTest, TheUserBeingAwayCountsAsTheBreak) {
  idle(true);
  tickUntil(1800);
  EXPECT_FALSE(promptShown()) << "due while idle";
  EXPECT_EQ(app.nextBreakAt(), kStart + 1800 + 1800);

  struct Case {
    double awayMinutes;
    bool restarts;
  };
  for (const auto& c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
    const auto before = app.nextBreakAt();
    idle(false);
    idle(true);
    clock.advance(c.awayMinutes * 60);
    idle(false);
    EXPECT_EQ(app.nextBreakAt() != before, c.restarts) << c.awayMinutes;
    if (c.restarts) EXPECT_EQ(app.nextBreakAt(), clock.now() + 1800) << c.awayMinutes;
    idle(true);
  }
}

TEST_F(BreakSystemAppTest, ABreakEndingWhileIdleEndsQuietly) {
  tickUntil(1800);
  ASSERT_TRUE(promptShown());
  idle(true);
  tickUntil(2100);
  EXPECT_FALSE(promptShown());
  EXPECT_TRUE(recorder.spawns.empty());
  EXPECT_FALSE(recorder.held.contains("app:reminder"));
  EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], "completed");
}

TEST_F(BreakSystemAppTest, AWorkSessionOrAPausedMascotAbsorbsTheBreak) {
  for (const auto held : {ReminderHoldState::work(kStart + 999999), ReminderHoldState::rest(kStart + 999999),
                          ReminderHoldState::paused()}) {
    analytics.sent.clear();
    tickUntil(*app.nextBreakAt() - kStart);
    ASSERT_TRUE(promptShown());
    clock.advance(40);
    hold->state = held;
    app.onTimer("tick");
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(recorder.held.contains("app:reminder"));
    EXPECT_EQ(events(AnalyticsEvent::breakSessionEvent).back()["event"], "absorbed");
    EXPECT_EQ(events(AnalyticsEvent::breakSessionEvent).back()["duration_seconds"], 40);
    EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], "absorbed");

    tickUntil(clock.now() - kStart + 3600);
    EXPECT_FALSE(promptShown()) << "every tick of the hold restarts the working period";
    app.activate();
    EXPECT_FALSE(promptShown()) << "nor does the menu start one";
    hold->state = ReminderHoldState::none();
    const double released = clock.now() - kStart;
    tickUntil(released + 1790);
    EXPECT_FALSE(promptShown()) << "a full interval after the hold";
    app.onSurfaceAction("reminder", "skip", std::nullopt);
  }
}

TEST_F(BreakSystemAppTest, SkipAndTheMenu) {
  app.onSurfaceAction("reminder", "skip", std::nullopt);
  EXPECT_EQ(recorder.hides, std::vector<std::string>{"reminder"}) << "a stale prompt is hidden";
  EXPECT_TRUE(analytics.sent.empty());

  clock.advance(100);
  app.activate();
  ASSERT_TRUE(promptShown());
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["trigger"], "menu");
  const auto shows = recorder.shows.size();
  app.activate();
  EXPECT_EQ(recorder.shows.size(), shows) << "nothing during a break";

  app.onSurfaceAction("reminder", "later", std::nullopt);
  app.onSurfaceAction("elsewhere", "skip", std::nullopt);
  EXPECT_TRUE(promptShown());
  clock.advance(20);
  app.onSurfaceAction("reminder", "skip", std::nullopt);
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(recorder.held.contains("app:reminder"));
  EXPECT_EQ(events(AnalyticsEvent::breakSessionEvent).back(),
            (AnalyticsProperties{{"app_id", "break"}, {"event", "skipped"}, {"duration_seconds", 20}}));
  EXPECT_EQ(app.nextBreakAt(), clock.now() + 1800);
}

TEST_F(BreakSystemAppTest, StopClearsEverythingAndTicksDoNothing) {
  tickUntil(1800);
  app.stop();
  EXPECT_EQ(recorder.clears, 1);
  EXPECT_FALSE(recorder.held.contains("app:reminder"));
  const auto reported = analytics.sent.size();
  tickUntil(10000);
  app.activate();
  EXPECT_EQ(analytics.sent.size(), reported);
}

}  // namespace
}  // namespace tovix::apps
