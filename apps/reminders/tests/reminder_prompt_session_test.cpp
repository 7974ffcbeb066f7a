#include "apps/reminders/reminder_prompt_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/reminders/testing/recording_analytics.h"
#include "apps/reminders/testing/recording_app_context.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;
using mascot::MascotBehaviorFamily;
using mascot::MascotInputTarget;
using Result = ReminderPromptSession::Result;

ReminderPromptSession::Prompt stretchPrompt() {
  return {.title = "Time to stretch",
          .body = "Roll your shoulders and reach up.",
          .primaryLabel = "Done",
          .primaryAction = "done",
          .secondaryLabel = "Snooze",
          .secondaryAction = "snooze",
          .performance = {MascotInputTarget::action("stretch"), MascotInputTarget::action("idleStretch")},
          .analytics = {{"kind", "stretch"}}};
}

class ReminderPromptSessionTest : public ::testing::Test {
 protected:
  void open(ReminderPromptSession::Prompt prompt = stretchPrompt(), double window = 600) {
    session->open(std::move(prompt), window, recorder.context(), [this](Result result) { results.push_back(result); });
  }
  std::vector<AnalyticsProperties> events(AnalyticsEvent event) const { return analytics.of(event); }

  platform::ManualLoop loop;
  testing::RecordingAppContext recorder{"reminders"};
  testing::RecordingAnalytics analytics;
  std::vector<Result> results;
  std::unique_ptr<ReminderPromptSession> session = std::make_unique<ReminderPromptSession>(
      ReminderPromptSession::Options{.appId = "reminders"}, [this] { return loop.clock().now(); },
      analytics.track(),
      ReminderPromptSession::loopTimeout(loop));
};

TEST_F(ReminderPromptSessionTest, OpenShowsTheSurfaceHoldsAPoseAndReportsIt) {
  recorder.supported = {"action::idleStretch", "behavior::attention"};
  open(stretchPrompt(), 300);
  ASSERT_EQ(recorder.shows.size(), 1u);
  const auto& shown = recorder.shows[0];
  EXPECT_EQ(shown.surfaceId, "reminder");
  EXPECT_EQ(shown.dedupeKey, "active-reminder");
  EXPECT_EQ(agents::toJson(shown.props), (nlohmann::json{{"title", "Time to stretch"},
                                                          {"body", "Roll your shoulders and reach up."},
                                                          {"primaryLabel", "Done"},
                                                          {"primaryAction", "done"},
                                                          {"secondaryLabel", "Snooze"},
                                                          {"secondaryAction", "snooze"},
                                                          {"countdownSeconds", 300.0}}));
  ASSERT_TRUE(recorder.held.contains("app:prompt"));
  const auto& pose = recorder.held.at("app:prompt");
  EXPECT_EQ(pose.name, "action::idleStretch");
  EXPECT_EQ(pose.priority, 82);
  EXPECT_EQ(pose.lifetime, mascot::MascotInputLifetime::held);
  EXPECT_EQ(pose.mode, mascot::MascotInputMode::background);
  EXPECT_EQ(pose.ttlSeconds, std::nullopt);
  EXPECT_EQ(events(AnalyticsEvent::reminderFired),
            (std::vector<AnalyticsProperties>{
                {{"kind", "stretch"}, {"app_id", "reminders"}, {"pose", "action::idleStretch"}}}));
  EXPECT_TRUE(session->prompt());
}

TEST_F(ReminderPromptSessionTest, PoseIsTheFirstSupportedCandidateOrAnAttentionCall) {
  struct Case {
    const char* name;
    std::vector<MascotInputTarget> performance;
    std::set<std::string> supported;
    std::string pose;
    std::optional<std::string> promptHeld;
    std::optional<std::string> reactionHeld;
  };
  const Case cases[] = {
      {"behaviour checked with its prefix", {MascotInputTarget::behavior(MascotBehaviorFamily::rest)},
       {"behavior::rest"}, "behavior::rest", "behavior::rest", {}},
      {"action named with its prefix keeps one prefix", {MascotInputTarget::action("action::drinkWater")},
       {"action::drinkWater"}, "action::drinkWater", "action::drinkWater", {}},
      {"nothing to hold calls for attention", {}, {"behavior::attention"}, "behavior::attention", {},
       "behavior::attention"},
      {"unsupported pose calls for attention", {MascotInputTarget::action("drinkWater")}, {"behavior::attention"},
       "behavior::attention", {}, "behavior::attention"},
      {"nothing supported at all", {MascotInputTarget::action("drinkWater")}, {}, "none", {}, {}},
  };
  for (const auto& c : cases) {
    recorder.supported = c.supported;
    auto prompt = stretchPrompt();
    prompt.performance = c.performance;
    open(prompt);
    EXPECT_EQ(events(AnalyticsEvent::reminderFired).back()["pose"], c.pose) << c.name;
    const auto heldName = [&](const std::string& key) -> std::optional<std::string> {
      if (!recorder.held.contains(key)) return std::nullopt;
      return recorder.held.at(key).name;
    };
    EXPECT_EQ(heldName("app:prompt"), c.promptHeld) << c.name;
    EXPECT_EQ(heldName("app:reaction"), c.reactionHeld) << c.name;
    if (c.reactionHeld) {
      EXPECT_EQ(recorder.held.at("app:reaction").ttlSeconds, 4) << c.name;
      EXPECT_EQ(recorder.held.at("app:reaction").lifetime, mascot::MascotInputLifetime::pulse) << c.name;
    }
    session->close();
  }
}

TEST_F(ReminderPromptSessionTest, AnswersLetGoOfThePoseReactAndReport) {
  struct Case {
    Result result;
    std::string resultName;
    std::optional<std::string> reaction;
  };
  const Case cases[] = {
      {Result::done, "done", "behavior::celebrate"},
      {Result::snooze, "snooze", "behavior::error"},
      {Result::timeout, "timeout", std::nullopt},
  };
  recorder.supported = {"action::stretch"};
  for (const auto& c : cases) {
    recorder.held.clear();
    results.clear();
    open(stretchPrompt(), 600);
    loop.advance(12.9);
    if (c.result == Result::timeout) {
      loop.advance(600 - 12.9);
    } else {
      session->resolve(c.result, c.resultName);
    }
    EXPECT_FALSE(session->prompt()) << c.resultName;
    EXPECT_FALSE(recorder.visibleSurface) << c.resultName;
    EXPECT_FALSE(recorder.held.contains("app:prompt")) << c.resultName;
    if (c.reaction) {
      ASSERT_TRUE(recorder.held.contains("app:reaction")) << c.resultName;
      EXPECT_EQ(recorder.held.at("app:reaction").name, *c.reaction);
      EXPECT_EQ(recorder.held.at("app:reaction").ttlSeconds, 4);
      EXPECT_EQ(recorder.held.at("app:reaction").priority, 86);
      EXPECT_EQ(recorder.held.at("app:reaction").mode, mascot::MascotInputMode::interrupt);
    } else {
      EXPECT_FALSE(recorder.held.contains("app:reaction")) << c.resultName;
    }
    EXPECT_EQ(results, std::vector{c.result});
    const auto resolved = events(AnalyticsEvent::reminderResolved).back();
    EXPECT_EQ(resolved["result"], c.resultName);
    EXPECT_EQ(resolved["kind"], "stretch");
    EXPECT_EQ(resolved["app_id"], "reminders");
    EXPECT_EQ(resolved["prompt_duration_seconds"], c.result == Result::timeout ? 600 : 12);

    session->resolve(Result::done, "done");
    loop.advance(1000);
    EXPECT_EQ(results.size(), 1u) << "a late answer is ignored";
  }
}

TEST_F(ReminderPromptSessionTest, OpeningAgainOrClosingWithdrawsSilently) {
  recorder.supported = {"action::stretch", "behavior::attention"};
  open();
  loop.advance(100);
  open(stretchPrompt(), 30);
  EXPECT_EQ(recorder.hides, std::vector<std::string>{"reminder"});
  EXPECT_THAT(recorder.clearedKeys, ::testing::ElementsAre("app:prompt", "app:reaction"));
  EXPECT_EQ(recorder.shows.back().props.at("countdownSeconds").doubleValue(), 30.0);
  loop.advance(29);
  EXPECT_TRUE(session->prompt()) << "the countdown starts afresh";
  loop.advance(1);
  EXPECT_EQ(results, std::vector{Result::timeout});

  open();
  session->close();
  session->close();
  loop.advance(1000);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(events(AnalyticsEvent::reminderResolved).size(), 1u);
  EXPECT_FALSE(recorder.visibleSurface);
}

TEST_F(ReminderPromptSessionTest, AWindowOfZeroOrLessTimesOutAtTheNextTurn) {
  for (const double window : {0.0, -5.0}) {
    results.clear();
    open(stretchPrompt(), window);
    EXPECT_TRUE(session->prompt());
    loop.runPending();
    loop.advance(0);
    EXPECT_EQ(results, std::vector{Result::timeout}) << window;
  }
}

TEST_F(ReminderPromptSessionTest, ReassertingFollowsTheNewMascotWithoutAttentionOrEvent) {
  recorder.supported = {"action::stretch", "behavior::attention"};
  open();
  recorder.supported = {"action::idleStretch", "behavior::attention"};
  const auto requests = recorder.requests.size();
  session->reassertPerformance();
  EXPECT_EQ(recorder.held.at("app:prompt").name, "action::idleStretch");
  EXPECT_EQ(recorder.requests.size(), requests + 1);
  recorder.supported = {"behavior::attention"};
  session->reassertPerformance();
  EXPECT_FALSE(recorder.held.contains("app:prompt"));
  EXPECT_FALSE(recorder.held.contains("app:reaction"));
  EXPECT_EQ(analytics.sent.size(), 1u);
}

TEST_F(ReminderPromptSessionTest, AReleasedSessionNeverFires) {
  open(stretchPrompt(), 10);
  session.reset();
  loop.advance(20);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace tovix::apps
