#include "apps/reminders/reminders_system_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/reminders/reminder_prompt_surface.h"
#include "apps/reminders/testing/fake_reminder_hold.h"
#include "apps/reminders/testing/recording_analytics.h"
#include "apps/reminders/testing/recording_app_context.h"
#include "apps/surface_layout/tovix_surface_declaration_validator.h"
#include "apps/reminders/tests/reminder_test_support.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;
using testing::june10;
using testing::localTime;

class RemindersSystemAppTest : public ::testing::Test {
 protected:
  RemindersSystemAppTest() {
    recorder.supported = {"action::drinkWater", "action::stretch", "behavior::rest", "behavior::attention"};
  }

  void start() { app.start(recorder.context()); }
  void tick() { app.onTimer("tick"); }
  // Adds a reminder at `createdAt`; the clock stays where it was.
  platform::Uuid add(ReminderWhat what, ReminderSchedule schedule, platform::Date createdAt) {
    const platform::Date now = clock().now();
    clock().setNow(createdAt);
    const auto reminder = store.add(std::move(what), schedule);
    clock().setNow(now);
    return reminder->id;
  }
  void at(platform::Date moment) { loop.advance(moment - clock().now()); }
  platform::ManualClock& clock() { return loop.clock(); }
  std::vector<AnalyticsProperties> events(AnalyticsEvent event) const { return analytics.of(event); }
  std::optional<std::string> openTitle() const {
    if (!app.session().prompt()) return std::nullopt;
    return app.session().prompt()->title;
  }

  platform::ManualLoop loop{june10(8, 0)};
  platform::testing::TempFolder folder;
  testing::RecordingAnalytics analytics;
  RemindersStore store{folder / "reminders.json", [this] { return clock().now(); },
                       [](AnalyticsEvent, const AnalyticsProperties&) {}};
  std::shared_ptr<testing::FakeReminderHold> hold = std::make_shared<testing::FakeReminderHold>();
  testing::RecordingAppContext recorder{"reminders"};
  RemindersSystemApp app{store,
                         hold,
                         [this] { return clock().now(); },
                         testing::newYorkCalendar("en_GB"),
                         analytics.track(),
                         ReminderPromptSession::loopTimeout(loop)};
};

TEST_F(RemindersSystemAppTest, OnePromptAtATimeEarliestDueFirstThenFirstCreated) {
  add(ReminderWhat::custom("late one"), ReminderSchedule::once(june10(9, 0)), june10(7, 0));
  add(ReminderWhat::custom("second twin"), ReminderSchedule::every(60), june10(7, 55, 1));
  add(ReminderWhat::custom("first twin"), ReminderSchedule::every(60), june10(7, 55));
  start();
  at(june10(9, 1));
  tick();
  EXPECT_EQ(openTitle(), "first twin") << "due 08:55, created before its twin";
  tick();
  EXPECT_EQ(recorder.shows.size(), 1u) << "the open prompt stays";

  app.onSurfaceAction("reminder", "done", std::nullopt);
  EXPECT_FALSE(openTitle());
  tick();
  EXPECT_EQ(openTitle(), "second twin");
  app.onSurfaceAction("reminder", "done", std::nullopt);
  tick();
  EXPECT_EQ(openTitle(), "late one");
}

TEST_F(RemindersSystemAppTest, IdleAndAPausedMascotKeepPromptsBack) {
  const auto id = add(ReminderWhat::water(), ReminderSchedule::daily(9, 0), june10(8, 0));
  start();
  app.onInput("activity::isIdle", true, recorder.context());
  at(june10(9, 30));
  tick();
  EXPECT_FALSE(openTitle());

  hold->state = ReminderHoldState::paused();
  app.onInput("activity::isIdle", 0.0, recorder.context());
  tick();
  EXPECT_FALSE(openTitle());
  EXPECT_FALSE(app.nextDue(*store.find(id)).waitsForBreak);

  hold->state = ReminderHoldState::none();
  at(june10(9, 45, 30));
  tick();
  EXPECT_EQ(openTitle(), "Time to drink some water");
  EXPECT_EQ(store.find(id)->lastDueAt, june10(9, 0));
  const auto fired = events(AnalyticsEvent::reminderFired).at(0);
  EXPECT_EQ(fired["kind"], "water");
  EXPECT_EQ(fired["schedule"], "daily");
  EXPECT_EQ(fired["late_seconds"], 45 * 60 + 30);
}

TEST_F(RemindersSystemAppTest, AWorkStepHoldsIntervalRemindersUntilTheRest) {
  const auto every = add(ReminderWhat::stretch(), ReminderSchedule::every(30), june10(10, 0));
  start();
  hold->state = ReminderHoldState::work(june10(11, 0));
  EXPECT_TRUE(app.nextDue(*store.find(every)).waitsForBreak);
  at(june10(10, 30, 5));
  tick();
  at(june10(10, 40));
  tick();
  EXPECT_FALSE(openTitle());

  struct Case {
    double restLeft;
    double window;
  };
  const Case windows[] = {{300, 300}, {0.2, 1}, {1800, 600}};
  for (const auto& c : windows) {
    hold->state = ReminderHoldState::rest(clock().now() + c.restLeft);
    tick();
    ASSERT_EQ(openTitle(), "Time to stretch") << c.restLeft;
    EXPECT_EQ(recorder.shows.back().props.at("countdownSeconds").doubleValue(), c.window) << c.restLeft;
    const auto fired = events(AnalyticsEvent::reminderFired).back();
    EXPECT_FALSE(fired.contains("late_seconds"));
    if (c.restLeft == 300) {
      EXPECT_EQ(fired["held_seconds"], 595) << "counted from the first tick that held it";
    } else {
      EXPECT_FALSE(fired.contains("held_seconds")) << "held only once";
    }
    app.onSurfaceAction("reminder", "snooze", std::nullopt);
    at(clock().now() + 600);
  }
}

TEST_F(RemindersSystemAppTest, AWorkStepDoesNotHoldDailyOrOneOffReminders) {
  add(ReminderWhat::water(), ReminderSchedule::daily(9, 0), june10(8, 0));
  add(ReminderWhat::breakTime(), ReminderSchedule::once(june10(9, 30)), june10(8, 0));
  hold->state = ReminderHoldState::work(june10(12, 0));
  start();
  for (const auto& [moment, title] : {std::pair{june10(9, 0), "Time to drink some water"},
                                       std::pair{june10(9, 30), "Time for a break"}}) {
    at(moment);
    tick();
    EXPECT_EQ(openTitle(), title);
    EXPECT_EQ(recorder.shows.back().props.at("countdownSeconds").doubleValue(), 600);
    app.onSurfaceAction("reminder", "done", std::nullopt);
  }
}

TEST_F(RemindersSystemAppTest, ASnoozedDailyReminderComesBackOnceThenWaitsForTomorrow) {
  const auto id = add(ReminderWhat::water(), ReminderSchedule::daily(9, 0), june10(8, 0));
  start();
  at(june10(9, 0));
  tick();
  app.onSurfaceAction("reminder", "snooze", std::nullopt);
  EXPECT_EQ(store.find(id)->snoozedUntil, june10(9, 10));
  at(june10(9, 9, 59));
  tick();
  EXPECT_FALSE(openTitle());
  at(june10(9, 10));
  tick();
  EXPECT_TRUE(openTitle());
  EXPECT_EQ(store.find(id)->lastDueAt, june10(9, 0)) << "a snooze is not marked shown";
  EXPECT_EQ(store.find(id)->snoozedUntil, june10(9, 10));
  at(june10(9, 20));
  EXPECT_FALSE(openTitle()) << "timed out";
  EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], "timeout");
  EXPECT_FALSE(store.find(id)->snoozedUntil);
  EXPECT_EQ(app.nextDue(*store.find(id)).due, (ReminderDue{localTime(2025, 6, 11, 9, 0, 0, -4), false}));
}

TEST_F(RemindersSystemAppTest, EffectiveDueOfSnoozes) {
  struct Case {
    const char* name;
    ReminderSchedule schedule;
    platform::Date snoozedUntil;
    ReminderDue expected;
  };
  const Case cases[] = {
      {"daily snooze that ended two hours ago exactly", ReminderSchedule::daily(9, 0), june10(10, 0),
       {june10(10, 0), true}},
      {"daily snooze that ended longer ago is ignored", ReminderSchedule::daily(9, 0), june10(9, 59),
       {localTime(2025, 6, 11, 9, 0, 0, -4), false}},
      {"an old interval snooze still counts", ReminderSchedule::every(30), june10(1, 0), {june10(1, 0), true}},
  };
  for (const auto& c : cases) {
    auto reminder = testing::reminderWith(c.schedule, june10(8, 0));
    reminder.snoozedUntil = c.snoozedUntil;
    clock().setNow(june10(12, 0));
    EXPECT_EQ(app.nextDue(reminder).due, c.expected) << c.name;
  }
}

TEST_F(RemindersSystemAppTest, AOneOffPromptOpenedLateSaysWhenItWasFor) {
  struct Case {
    ReminderWhat what;
    double late;
    std::optional<std::string> body;
  };
  const Case cases[] = {
      {ReminderWhat::custom("Call back"), 121, "This was for 09:00."},
      {ReminderWhat::custom("Call back"), 120, std::nullopt},
      {ReminderWhat::water(), 121, "This was for 09:00."},
      {ReminderWhat::water(), 60, "Take a sip, then mark it done."},
  };
  start();
  for (const auto& c : cases) {
    clock().setNow(june10(8, 0));
    const auto id = add(c.what, ReminderSchedule::once(june10(9, 0)), june10(8, 0));
    clock().setNow(june10(9, 0) + c.late);
    tick();
    ASSERT_TRUE(app.session().prompt());
    EXPECT_EQ(app.session().prompt()->body, c.body) << c.late;
    EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["late_seconds"], static_cast<int>(c.late));
    app.onSurfaceAction("reminder", "done", std::nullopt);
    EXPECT_FALSE(store.find(id));
  }
}

TEST_F(RemindersSystemAppTest, AnswersFromTheSurface) {
  struct Case {
    const char* action;
    std::string result;
    std::string reaction;
  };
  const Case cases[] = {
      {"done", "done", "behavior::celebrate"},
      {"snooze", "snooze", "behavior::error"},
      {"something else", "snooze", "behavior::error"},
  };
  const auto id = add(ReminderWhat::water(), ReminderSchedule::every(30), june10(8, 0));
  start();
  for (const auto& c : cases) {
    at(clock().now() + 1800);
    tick();
    ASSERT_TRUE(openTitle()) << c.action;
    app.onSurfaceAction("elsewhere", "done", std::nullopt);
    ASSERT_TRUE(openTitle()) << "another surface's action is ignored";
    app.onSurfaceAction("reminder", c.action, std::nullopt);
    EXPECT_EQ(events(AnalyticsEvent::reminderResolved).back()["result"], c.result) << c.action;
    EXPECT_EQ(recorder.held.at("app:reaction").name, c.reaction) << c.action;
    if (c.result == "done") {
      EXPECT_EQ(store.find(id)->anchorAt, clock().now());
    } else {
      EXPECT_EQ(store.find(id)->snoozedUntil, clock().now() + 600);
    }
  }
  const auto hides = recorder.hides.size();
  app.onSurfaceAction("reminder", "done", std::nullopt);
  EXPECT_EQ(recorder.hides.size(), hides + 1) << "a surface left on screen is hidden";
}

TEST_F(RemindersSystemAppTest, ADeletedOrTurnedOffReminderWithdrawsItsPromptAtTheNextTick) {
  start();
  for (const bool deleteIt : {false, true}) {
    const auto id = add(ReminderWhat::stretch(), ReminderSchedule::every(30), clock().now());
    at(clock().now() + 1800);
    tick();
    ASSERT_TRUE(openTitle());
    if (deleteIt) {
      store.remove(id);
    } else {
      store.setOn(id, false);
    }
    tick();
    EXPECT_FALSE(openTitle());
    EXPECT_FALSE(recorder.visibleSurface);
    EXPECT_TRUE(events(AnalyticsEvent::reminderResolved).empty());
    if (!deleteIt) EXPECT_EQ(store.find(id)->isOff, true);
    if (!deleteIt) store.remove(id);
  }
}

TEST_F(RemindersSystemAppTest, AMascotWithoutPosesStillGetsThePrompt) {
  recorder.supported.clear();
  add(ReminderWhat::water(), ReminderSchedule::every(30), june10(8, 0));
  start();
  at(june10(8, 30));
  tick();
  EXPECT_TRUE(openTitle());
  EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["pose"], "none");
}

TEST_F(RemindersSystemAppTest, StopTakesEverythingDownAndNothingRunsUntilStarted) {
  add(ReminderWhat::water(), ReminderSchedule::every(30), june10(8, 0));
  at(june10(8, 30));
  tick();
  EXPECT_FALSE(openTitle()) << "not started";
  start();
  tick();
  ASSERT_TRUE(openTitle());
  app.stop();
  EXPECT_FALSE(openTitle());
  EXPECT_EQ(recorder.clears, 1);
  EXPECT_FALSE(recorder.held.contains("app:prompt"));
  tick();
  EXPECT_FALSE(openTitle());
  at(june10(9, 0));
  EXPECT_TRUE(events(AnalyticsEvent::reminderResolved).empty()) << "the countdown went with the prompt";
  start();
  EXPECT_FALSE(openTitle());
  tick();
  EXPECT_TRUE(openTitle());
}

TEST_F(RemindersSystemAppTest, ThePromptSurfacePassesTheHostsValidation) {
  for (const auto& [id, declaration] : app.nativeSurfaces()) {
    EXPECT_THAT(TovixSurfaceDeclarationValidator::validate(id, declaration,
                                                           {std::string(ReminderPromptSurface::kViewId)}, "reminders"),
                ::testing::IsEmpty())
        << id;
  }
}

TEST(MascotAwareReminderHoldTest, PausedMascotComesFirstThenTheWorkHold) {
  auto work = std::make_shared<testing::FakeReminderHold>();
  work->state = ReminderHoldState::work(100);
  bool paused = true;
  const MascotAwareReminderHold hold([&paused] { return paused; }, work);
  EXPECT_EQ(hold.reminderHold(0), ReminderHoldState::paused());
  paused = false;
  EXPECT_EQ(hold.reminderHold(0), ReminderHoldState::work(100));
  const MascotAwareReminderHold withoutWork([] { return false; }, nullptr);
  EXPECT_EQ(withoutWork.reminderHold(0), ReminderHoldState::none());
}

}  // namespace
}  // namespace tovix::apps
