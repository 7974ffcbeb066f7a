#include "apps/builtin/agent_session_behavior_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::apps {
namespace {

using Activity = agents::AgentSessionActivity;
using Phase = Activity::Phase;
using Detail = Activity::Detail;

// The controller over a mascot context that records each transaction as
// "clear <key>" and "<input name> <priority> <key>" lines, and a sessions
// context whose activity the test sets and announces.
class ControllerTest : public ::testing::Test {
 protected:
  AppRuntimeContext context(std::optional<std::string> source = "codex") {
    AppRuntimeContext made;
    made.mascot.transactMascotInputs = [this, source](const auto& edit) {
      mascot::MascotInputTransaction transaction(source, 0);
      edit(transaction);
      std::vector<std::string> lines;
      for (const auto& cleared : transaction.clearSourceDedupeKeys) {
        EXPECT_EQ(cleared.source, source.value_or(""));
        lines.push_back("clear " + cleared.dedupeKey);
      }
      for (const auto& request : transaction.requestedInputs) {
        EXPECT_EQ(request.source, *source);
        EXPECT_EQ(request.appId, source);
        EXPECT_EQ(request.mode, mascot::MascotInputMode::background);
        EXPECT_EQ(request.inputLifetime, mascot::MascotInputLifetime::held);
        EXPECT_EQ(request.routingPolicy, mascot::MascotRoutingPolicy{});
        EXPECT_FALSE(request.expiresAt);
        EXPECT_FALSE(request.payload);
        lines.push_back(request.name() + " " + std::to_string(static_cast<int>(request.priority)) + " " +
                        request.dedupeKey.value_or("-"));
      }
      transactions.push_back(lines);
    };
    made.agent.sessions.currentActivity = [this] { return activity; };
    made.agent.sessions.observeActivity = [this](AgentSessionsContext::ActivityHandler handler) {
      observer = std::move(handler);
      return agents::AgentSessionActivitySubscription{platform::Uuid::random()};
    };
    made.agent.sessions.stopObservingActivity = [this](const agents::AgentSessionActivitySubscription&) {
      ++stoppedObserving;
    };
    return made;
  }

  // Delivers a new list and returns the lines of the transaction it made, or
  // {"none"} when it made none.
  std::vector<std::string> deliver(std::vector<Activity> list) {
    const auto before = transactions.size();
    activity = std::move(list);
    observer(activity);
    if (transactions.size() == before) return {"none"};
    return transactions.back();
  }

  std::vector<Activity> activity;
  AgentSessionsContext::ActivityHandler observer;
  std::vector<std::vector<std::string>> transactions;
  int stoppedObserving = 0;
};

TEST_F(ControllerTest, StartWithoutSessionsAppliesOneEmptyTransaction) {
  const auto controller = AgentSessionBehaviorController::create(true);
  controller->start(context());
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_TRUE(transactions[0].empty());
  controller->stop();
  EXPECT_EQ(transactions.size(), 1u) << "no known sessions, nothing to withdraw";
  EXPECT_EQ(stoppedObserving, 1);
}

struct Change {
  const char* name;
  bool detail;
  std::vector<Activity> before;
  std::vector<Activity> after;
  std::vector<std::string> lines;
};

TEST_F(ControllerTest, RequestsFollowPhaseAndDetailChanges) {
  const std::vector<Change> cases = {
      {"appears running, reading",
       true,
       {},
       {{"a", Phase::running, Detail::reading}},
       {"clear session:a:activity", "clear session:a:activity.detail", "behavior::working 60 session:a:activity",
        "action::reading 59 session:a:activity.detail"}},
      {"appears running without detail reports",
       false,
       {},
       {{"a", Phase::running, Detail::reading}},
       {"clear session:a:activity", "behavior::working 60 session:a:activity"}},
      {"running turns compacting",
       true,
       {{"a", Phase::running, Detail::thinking}},
       {{"a", Phase::compacting, Detail::other}},
       {"clear session:a:activity", "clear session:a:activity.detail", "behavior::waiting 64 session:a:activity"}},
      {"goes idle",
       true,
       {{"a", Phase::running, Detail::other}},
       {{"a", Phase::idle, Detail::other}},
       {"clear session:a:activity", "clear session:a:activity.detail"}},
      {"goes idle without detail reports",
       false,
       {{"a", Phase::running, Detail::other}},
       {{"a", Phase::idle, Detail::other}},
       {"clear session:a:activity"}},
      {"disappears",
       true,
       {{"a", Phase::running, Detail::other}, {"b", Phase::idle, Detail::other}},
       {{"b", Phase::idle, Detail::other}},
       {"clear session:a:activity", "clear session:a:activity.detail"}},
      {"reading turns thinking",
       true,
       {{"a", Phase::running, Detail::reading}},
       {{"a", Phase::running, Detail::thinking}},
       {"clear session:a:activity.detail", "action::thinking 59 session:a:activity.detail"}},
      {"detail becomes other",
       true,
       {{"a", Phase::running, Detail::thinking}},
       {{"a", Phase::running, Detail::other}},
       {"clear session:a:activity.detail"}},
      {"detail change without detail reports",
       false,
       {{"a", Phase::running, Detail::reading}},
       {{"a", Phase::running, Detail::thinking}},
       {}},
      {"same list again",
       true,
       {{"a", Phase::running, Detail::reading}},
       {{"a", Phase::running, Detail::reading}},
       {"none"}},
      {"same list in another order",
       true,
       {{"a", Phase::running, Detail::reading}, {"b", Phase::compacting, Detail::other}},
       {{"b", Phase::compacting, Detail::other}, {"a", Phase::running, Detail::reading}},
       {"none"}},
      {"two entries of one session: the first counts",
       false,
       {},
       {{"a", Phase::compacting, Detail::other}, {"a", Phase::running, Detail::other}},
       {"clear session:a:activity", "behavior::waiting 64 session:a:activity"}},
  };
  for (const auto& change : cases) {
    SCOPED_TRACE(change.name);
    transactions.clear();
    activity = change.before;
    const auto controller = AgentSessionBehaviorController::create(change.detail);
    controller->start(context());
    EXPECT_EQ(deliver(change.after), change.lines);
    controller->stop();
  }
}

TEST_F(ControllerTest, StopWithdrawsBothKeysOfEveryKnownSessionAndLateActivityDoesNothing) {
  activity = {{"a", Phase::running, Detail::other}, {"b", Phase::idle, Detail::other}};
  const auto controller = AgentSessionBehaviorController::create(false);
  controller->start(context());
  controller->stop();
  auto withdrawn = transactions.back();
  std::ranges::sort(withdrawn);
  EXPECT_EQ(withdrawn, (std::vector<std::string>{"clear session:a:activity", "clear session:a:activity.detail",
                                                 "clear session:b:activity", "clear session:b:activity.detail"}));
  EXPECT_EQ(stoppedObserving, 1);

  const auto count = transactions.size();
  observer({{"a", Phase::compacting, Detail::other}});
  controller->stop();
  EXPECT_EQ(transactions.size(), count);
  EXPECT_EQ(stoppedObserving, 1) << "a stopped controller has nothing to remove";
}

TEST_F(ControllerTest, StartingAgainWithdrawsFirstAndRequestsAgain) {
  activity = {{"a", Phase::running, Detail::reading}};
  const auto controller = AgentSessionBehaviorController::create(true);
  controller->start(context());
  controller->start(context());
  ASSERT_EQ(transactions.size(), 3u);
  EXPECT_EQ(transactions[1], (std::vector<std::string>{"clear session:a:activity", "clear session:a:activity.detail"}));
  EXPECT_EQ(transactions[2], transactions[0]);
}

TEST_F(ControllerTest, WithoutSourceNothingIsAskedButTheListIsRemembered) {
  activity = {{"a", Phase::running, Detail::reading}};
  const auto controller = AgentSessionBehaviorController::create(true);
  controller->start(context(std::nullopt));
  EXPECT_EQ(transactions.back(), std::vector<std::string>{});
  EXPECT_EQ(deliver(activity), std::vector<std::string>{"none"});
}

TEST_F(ControllerTest, AFreedControllersObserverDoesNothing) {
  auto controller = AgentSessionBehaviorController::create(true);
  controller->start(context());
  controller.reset();
  EXPECT_EQ(deliver({{"a", Phase::running, Detail::reading}}), std::vector<std::string>{"none"});
}

}  // namespace
}  // namespace tovix::apps
