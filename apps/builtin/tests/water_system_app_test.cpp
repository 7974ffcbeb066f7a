#include "apps/builtin/water_system_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/builtin/break_system_app.h"
#include "apps/reminders/reminder_prompt_surface.h"
#include "apps/reminders/testing/fake_reminder_hold.h"
#include "apps/reminders/testing/recording_analytics.h"
#include "apps/reminders/testing/recording_app_context.h"
#include "apps/surface_layout/tovix_surface_declaration_validator.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;

constexpr platform::Date kStartTime = 1'750'000'000;

class WaterSystemAppTest : public ::testing::Test {
 protected:
  WaterSystemAppTest() {
    recorder.supported = {"action::drinkWater", "behavior::attention"};
    recorder.settings = {{"intervalMinutes", 45}};
    app.start(recorder.context());
  }

  // Ticks every ten seconds up to `seconds` after the start, as the runtime does.
  void tickUntil(double seconds) {
    while (clock().now() + 10 <= kStartTime + seconds) {
      loop.advance(10);
      app.onTimer("tick");
    }
  }
  platform::ManualClock& clock() { return loop.clock(); }
  bool isOpen() const { return app.session().prompt().has_value(); }
  double window() const { return *recorder.shows.back().props.at("countdownSeconds").doubleValue(); }
  std::vector<AnalyticsProperties> events(AnalyticsEvent event) const { return analytics.of(event); }

  platform::ManualLoop loop{kStartTime};
  testing::RecordingAppContext recorder{"water"};
  testing::RecordingAnalytics analytics;
  std::shared_ptr<testing::FakeReminderHold> hold = std::make_shared<testing::FakeReminderHold>();
  WaterSystemApp app{[this] { return clock().now(); },
                     analytics.track(),
                     hold, ReminderPromptSession::loopTimeout(loop)};
};

TEST_F(WaterSystemAppTest, AsksEveryIntervalWhileTheMascotDrinks) {
  EXPECT_EQ(app.nextDueAt(), kStartTime + 2700);
  tickUntil(2690);
  EXPECT_FALSE(isOpen());
  tickUntil(2700);
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(window(), 600);
  EXPECT_EQ(recorder.held.at("app:prompt").name, "action::drinkWater");
  EXPECT_EQ(recorder.held.at("app:prompt").priority, 82);
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).back(),
            (AnalyticsProperties{
                {"kind", "water"}, {"schedule", "every"}, {"app_id", "water"}, {"pose", "action::drinkWater"}}));
  loop.advance(30);
  app.onSurfaceAction("reminder", "drank", std::nullopt);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(recorder.held.at("app:reaction").name, "behavior::celebrate");
  EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], "drank");
  EXPECT_EQ(app.nextDueAt(), clock().now() + 2700) << "the next interval starts at the answer";
}

TEST_F(WaterSystemAppTest, EveryAnswerStartsTheNextFullInterval) {
  struct Case {
    const char* action;
    std::string result;
    std::optional<std::string> reaction;
  };
  const Case cases[] = {
      {"snooze", "snooze", "behavior::error"},
      {"dismiss", "snooze", "behavior::error"},
      {nullptr, "timeout", std::nullopt},
  };
  for (const auto& c : cases) {
    recorder.held.clear();
    tickUntil(*app.nextDueAt() - kStartTime);
    ASSERT_TRUE(isOpen()) << c.result;
    if (c.action) {
      app.onSurfaceAction("reminder", c.action, std::nullopt);
    } else {
      loop.advance(600);
    }
    EXPECT_FALSE(isOpen()) << c.result;
    EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], c.result);
    if (c.reaction) {
      EXPECT_EQ(recorder.held.at("app:reaction").name, *c.reaction);
    } else {
      EXPECT_FALSE(recorder.held.contains("app:reaction"));
    }
    EXPECT_EQ(app.nextDueAt(), clock().now() + 2700) << c.result;
  }
  const auto hides = recorder.hides.size();
  app.onSurfaceAction("reminder", "drank", std::nullopt);
  EXPECT_EQ(recorder.hides.size(), hides + 1) << "a late press only hides the surface";
}

TEST_F(WaterSystemAppTest, TheIntervalFollowsTheSettingWithAOneMinuteFloor) {
  recorder.settings["intervalMinutes"] = 0.5;
  EXPECT_EQ(app.nextDueAt(), kStartTime + 60);
  recorder.settings["intervalMinutes"] = 20;
  EXPECT_EQ(app.nextDueAt(), kStartTime + 1200);
  app.stop();
  EXPECT_FALSE(app.nextDueAt());
}

TEST_F(WaterSystemAppTest, IdleKeepsTheReminderBack) {
  app.onInput("activity::isIdle", 1.0, recorder.context());
  tickUntil(4000);
  EXPECT_FALSE(isOpen());
  app.onInput("activity::isIdle", false, recorder.context());
  tickUntil(4010);
  EXPECT_TRUE(isOpen());
}

TEST_F(WaterSystemAppTest, AWorkStepOrPausedMascotHoldsItUntilTheRest) {
  struct Case {
    ReminderHoldState held;
    double restLeft;
    double window;
  };
  const Case cases[] = {
      {ReminderHoldState::work(0), 300, 300},
      {ReminderHoldState::paused(), 0.4, 1},
      {ReminderHoldState::work(0), 5000, 600},
  };
  for (const auto& c : cases) {
    hold->state = c.held;
    const platform::Date due = *app.nextDueAt();
    tickUntil(due - kStartTime + 100);
    EXPECT_FALSE(isOpen());
    const platform::Date firstHeld = due;
    hold->state = ReminderHoldState::rest(clock().now() + 10 + c.restLeft);
    tickUntil(clock().now() - kStartTime + 10);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(window(), c.window) << c.restLeft;
    EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["held_seconds"], clock().now() - firstHeld);
    app.onSurfaceAction("reminder", "drank", std::nullopt);
    EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["held_seconds"], clock().now() - firstHeld);
    hold->state = ReminderHoldState::none();
  }
}

TEST_F(WaterSystemAppTest, TheMenuFiresAtOnceOnlyWhenNothingIsOpen) {
  app.activate();
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["trigger"], "menu");
  app.activate();
  EXPECT_EQ(recorder.shows.size(), 1u);
  app.stop();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(recorder.clears, 1);
  EXPECT_TRUE(events(AnalyticsEvent::reminderResolved).empty()) << "stop closes without a result";
  app.activate();
  tickUntil(10000);
  EXPECT_EQ(recorder.shows.size(), 1u);
}

TEST_F(WaterSystemAppTest, AMascotChangeMovesTheHeldPose) {
  app.activate();
  recorder.supported = {"behavior::attention"};
  app.onMascotChanged({});
  EXPECT_FALSE(recorder.held.contains("app:prompt"));
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).size(), 1u);
}

TEST(BuiltInReminderAppsTest, PromptSurfacesPassTheHostsValidation) {
  const platform::ManualClock clock;
  const auto now = [&clock] { return clock.now(); };
  const auto track = [](AnalyticsEvent, const AnalyticsProperties&) {};
  const WaterSystemApp water(now, track, nullptr,
                             [](double, std::function<void()>) { return platform::TimerHandle(); });
  const BreakSystemApp breakApp(now, track, nullptr);
  for (const TovixSystemApp* app : std::initializer_list<const TovixSystemApp*>{&water, &breakApp}) {
    for (const auto& [id, declaration] : app->nativeSurfaces()) {
      EXPECT_THAT(TovixSurfaceDeclarationValidator::validate(
                      id, declaration, {std::string(ReminderPromptSurface::kViewId)}, app->id()),
                  ::testing::IsEmpty())
          << app->id();
    }
  }
}

}  // namespace
}  // namespace tovix::apps
