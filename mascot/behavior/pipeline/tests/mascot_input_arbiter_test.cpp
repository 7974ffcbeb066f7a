#include "mascot/behavior/pipeline/mascot_input_arbiter.h"

#include <gtest/gtest.h>

#include <memory>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/behavior/testing/recording_frame_sink.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

using F = MascotBehaviorFamily;
using M = MascotInputMode;
using testing::actionRequest;
using testing::behaviorRequest;

constexpr const char* kVerdict = "mascot.arbitration.verdict.changed";

class MascotInputArbiterTest : public ::testing::Test {
 protected:
  platform::Date now() { return loop.clock().now(); }

  MascotRequestedInput keyed(std::string id, std::string source, std::string key) {
    auto request = behaviorRequest(std::move(id), std::move(source), F::working);
    request.dedupeKey = std::move(key);
    return request;
  }
  MascotRequestedInput expiring(std::string id, double seconds, MascotInputLifetime lifetime) {
    auto request = actionRequest(std::move(id), "app", "wave");
    request.expiresAt = now() + seconds;
    request.inputLifetime = lifetime;
    return request;
  }
  MascotInputTransaction transaction() { return MascotInputTransaction("app", now()); }

  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualLoop loop;
  testing::RecordingFrameSink sink;
  MascotAttentionGate attention;
  std::set<std::string> pendingReactions;
  std::unique_ptr<MascotInputArbiter> arbiter = [this] {
    auto made = std::make_unique<MascotInputArbiter>(
        sink, [this] { return attention; }, MascotInputArbiter::defaultExpiryScheduler(loop), loop.clock(), nullptr);
    made->setReactionPending([this](const std::string& id) { return pendingReactions.contains(id); });
    return made;
  }();
};

TEST_F(MascotInputArbiterTest, PublishesOnlyWhenATransactionChangesSomething) {
  arbiter->apply(transaction(), now());
  auto clearsNothing = transaction();
  clearsNothing.clearIds = {"unknown"};
  clearsNothing.clearSourceDedupeKeys = {{"app", "app:none"}};
  arbiter->apply(clearsNothing, now());
  EXPECT_TRUE(sink.frames.empty());
  EXPECT_TRUE(timeline.records(kVerdict).empty());

  arbiter->submit(actionRequest("A", "app", "wave"), now());
  auto swap = transaction();
  swap.clearIds = {"A"};
  swap.requestedInputs = {actionRequest("B", "app", "nod")};
  arbiter->apply(swap, now());
  EXPECT_EQ(sink.frames.size(), 2u);
  EXPECT_EQ(sink.activeIds(), std::vector<std::string>{"B"});
}

TEST_F(MascotInputArbiterTest, ADedupeKeyReplacesTheSourcesEarlierRequestsOnly) {
  arbiter->submit(keyed("old", "S", "app:k"), now());
  arbiter->submit(keyed("other-source", "T", "app:k"), now());
  arbiter->submit(behaviorRequest("unkeyed", "S", F::focus), now());
  auto batch = MascotInputTransaction("S", now());
  batch.requestedInputs = {keyed("first", "S", "app:k"), keyed("second", "S", "app:k")};
  arbiter->apply(batch, now());
  EXPECT_EQ(sink.activeIds(), (std::vector<std::string>{"other-source", "unkeyed", "second"}));

  arbiter->clear("S", "app:k", now());
  EXPECT_EQ(sink.activeIds(), (std::vector<std::string>{"other-source", "unkeyed"}));
  const auto published = sink.frames.size();
  arbiter->clear("S", "app:k", now());
  arbiter->clearSource("nobody", now());
  EXPECT_EQ(sink.frames.size(), published);
}

TEST_F(MascotInputArbiterTest, RequestsLapseAtTheirExpiryUnlessAPulseAwaitsItsReaction) {
  struct Case {
    const char* name;
    MascotInputLifetime lifetime;
    bool pending;
    bool finishReaction;
    double activeUntil;  // seconds after submission
  };
  const std::vector<Case> cases = {
      {"behaviour-like held request", MascotInputLifetime::held, false, false, 2},
      {"held ignores a pending reaction", MascotInputLifetime::held, true, false, 2},
      {"pulse without reaction", MascotInputLifetime::pulse, false, false, 2},
      {"pulse held up to 30 s", MascotInputLifetime::pulse, true, false, 32},
      {"pulse ends when its reaction does", MascotInputLifetime::pulse, true, true, 10},
  };
  for (const auto& test : cases) {
    arbiter->reset(now());
    pendingReactions = test.pending ? std::set<std::string>{"r"} : std::set<std::string>{};
    arbiter->submit(expiring("r", 2, test.lifetime), now());
    loop.advance(1.9);
    EXPECT_EQ(sink.activeIds(), std::vector<std::string>{"r"}) << test.name;
    if (test.finishReaction) {
      loop.advance(10 - 1.9);
      arbiter->reactionFinished({"r"}, now());
    } else {
      loop.advance(29);  // 30.9 s after submission
      EXPECT_EQ(sink.activeIds().empty(), test.activeUntil < 30) << test.name;
      loop.advance(1.5);
    }
    EXPECT_TRUE(arbiter->requestedInputs().empty()) << test.name;
    EXPECT_TRUE(sink.activeIds().empty()) << test.name;
    EXPECT_EQ(loop.activeTimers(), 0u) << test.name;
  }
}

TEST_F(MascotInputArbiterTest, ReactionReportsEndOnlyPulses) {
  auto held = actionRequest("held", "app", "wave");
  held.inputLifetime = MascotInputLifetime::held;
  arbiter->submit(held, now());
  const auto published = sink.frames.size();
  arbiter->reactionFinished({"held", "unknown"}, now());
  EXPECT_EQ(sink.frames.size(), published);
  arbiter->submit(actionRequest("pulse", "app", "nod"), now());
  arbiter->reactionFinished({"pulse"}, now());
  EXPECT_EQ(sink.activeIds(), std::vector<std::string>{"held"});
}

TEST_F(MascotInputArbiterTest, ResubmittingUnderTheSameIdRestartsItsTimer) {
  arbiter->submit(expiring("r", 2, MascotInputLifetime::held), now());
  loop.advance(1);
  arbiter->submit(expiring("r", 5, MascotInputLifetime::held), now());
  loop.advance(4.5);
  EXPECT_EQ(arbiter->requestedInputs().size(), 1u);
  loop.advance(1);
  EXPECT_TRUE(arbiter->requestedInputs().empty());
  // The new expiry alone changes no verdict: one event when it came, one when it went.
  EXPECT_EQ(timeline.records(kVerdict).size(), 2u);
}

TEST_F(MascotInputArbiterTest, AnExpiredRequestIsAcceptedButNeverActive) {
  arbiter->submit(expiring("late", -1, MascotInputLifetime::held), now());
  EXPECT_TRUE(arbiter->requestedInputs().empty());
  EXPECT_TRUE(sink.last().activeRequestedInputs.empty());
  EXPECT_EQ(timeline.records("mascot.request.accepted").size(), 1u);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(MascotInputArbiterTest, AttentionOwnedElsewhereHoldsRequestsBackUntilItReturns) {
  arbiter->submit(behaviorRequest("x", "X", F::working, M::background, 1), now());
  arbiter->submit(behaviorRequest("y", "Y", F::error, M::interrupt, 90), now());
  attention = {"X", false};
  arbiter->republish(now());
  EXPECT_EQ(sink.activeIds(), std::vector<std::string>{"x"});
  EXPECT_TRUE(sink.last().suppressed.empty());
  EXPECT_EQ(sink.last().behaviorSnapshot.winner->family, F::working);

  attention = {"X", true};
  arbiter->republish(now());
  EXPECT_EQ(sink.last().winner->id, "y");
  EXPECT_EQ(sink.last().suppressed.size(), 1u);
  EXPECT_EQ(arbiter->resolvedWinner()->id, "y");
}

TEST_F(MascotInputArbiterTest, ANewMascotRuntimeEndsActionsAndAlwaysPublishes) {
  arbiter->runtimeMascotDidCommit(now());
  EXPECT_EQ(sink.frames.size(), 1u);
  arbiter->submit(actionRequest("wave", "app", "wave"), now());
  arbiter->submit(behaviorRequest("work", "app", F::working), now());
  arbiter->runtimeMascotDidCommit(now());
  EXPECT_EQ(sink.activeIds(), std::vector<std::string>{"work"});
}

TEST_F(MascotInputArbiterTest, ResetPublishesAnEmptyFrameOnlyWhenSomethingWasStored) {
  arbiter->reset(now());
  EXPECT_TRUE(sink.frames.empty());
  arbiter->submit(expiring("r", 10, MascotInputLifetime::held), now());
  arbiter->reset(now());
  EXPECT_EQ(sink.frames.size(), 2u);
  EXPECT_FALSE(sink.last().winner.has_value());
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(MascotInputArbiterTest, VerdictEventsFollowTheWinnerAndTheSuppressedRequests) {
  arbiter->republish(now());
  arbiter->republish(now());
  auto records = timeline.records(kVerdict);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["details"]["active_request_ids"], nlohmann::json::array());
  EXPECT_FALSE(records[0].contains("request_id"));
  EXPECT_FALSE(records[0]["details"].contains("winner_source"));

  auto transactionOfT = MascotInputTransaction("T", now());
  transactionOfT.requestedInputs = {behaviorRequest("t2", "T", F::focus, M::background, 1),
                                    behaviorRequest("t1", "T", F::rest, M::background, 2)};
  arbiter->apply(transactionOfT, now());
  arbiter->submit(actionRequest("w", "S", "wave", M::exclusive, 5), now());
  records = timeline.records(kVerdict);
  ASSERT_EQ(records.size(), 3u);
  const auto& last = records.back();
  EXPECT_EQ(last["request_id"], "w");
  EXPECT_EQ(last["from"], "t1");
  EXPECT_EQ(last["to"], "w");
  EXPECT_EQ(last["app_id"], "S");
  EXPECT_EQ(last["details"]["suppressed_request_ids"], (nlohmann::json{"t1", "t2"}));
  EXPECT_EQ(last["details"]["suppressed_sources"], (nlohmann::json{"T"}));
  EXPECT_EQ(last["details"]["winner_target"], "wave");
  EXPECT_EQ(last["details"]["suppressed_requests"][0]["routing_entry"], "followPath");
}

TEST_F(MascotInputArbiterTest, TimersOutlivingTheArbiterDoNothing) {
  arbiter->submit(expiring("r", 2, MascotInputLifetime::held), now());
  arbiter.reset();
  loop.advance(3);
  EXPECT_EQ(sink.frames.size(), 1u);
}

}  // namespace
}  // namespace tovix::mascot
