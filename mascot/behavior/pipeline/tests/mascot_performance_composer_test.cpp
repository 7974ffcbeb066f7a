#include "mascot/behavior/pipeline/mascot_performance_composer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "mascot/behavior/testing/recording_frame_sink.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

using F = MascotBehaviorFamily;
using O = MascotPerformanceResolutionOutcome;
using testing::actionRequest;
using testing::behaviorRequest;

// A personality that answers with `decision`, or throws when `fails`.
class FakePersonality final : public MascotPersonalityProviding {
 public:
  std::string appId() const override { return "pim"; }
  std::optional<MascotPerformanceDecision> resolveMascotPerformance(const MascotPerformanceRequest& request) override {
    requests.push_back(request);
    if (fails) throw std::runtime_error("no rule");
    return decision;
  }

  std::optional<MascotPerformanceDecision> decision;
  bool fails = false;
  std::vector<MascotPerformanceRequest> requests;
};

MascotResolvedInputFrame frameWith(const std::optional<MascotRequestedInput>& winner) {
  MascotResolvedInputFrame frame;
  if (winner) frame.activeRequestedInputs = {*winner};
  frame.winner = winner;
  return frame;
}

class MascotPerformanceComposerTest : public ::testing::Test {
 protected:
  MascotPerformanceDecision choose(std::string input, std::optional<double> duration = std::nullopt) {
    return {.input = std::move(input), .selectionId = "rule/perf", .durationSeconds = duration};
  }

  platform::ManualLoop loop;
  testing::RecordingFrameSink sink;
  std::shared_ptr<FakePersonality> personality = std::make_shared<FakePersonality>();
  bool hasProvider = true;
  std::optional<MascotRuntimeSnapshot> mascot = MascotRuntimeSnapshot{.id = "rt", .graphVersion = "g1"};
  std::set<std::string> unsupported;
  MascotPerformanceComposer composer{
      sink,
      [this] { return hasProvider ? personality : nullptr; },
      [this] { return mascot; },
      [this](const std::string& name) { return !unsupported.contains(name); },
      loop.clock(),
      loop};
  const MascotRequestedInput working = behaviorRequest("w", "app", F::working, MascotInputMode::exclusive, 40);
};

TEST_F(MascotPerformanceComposerTest, WithoutAPersonalityOrMascotFramesPassUnchanged) {
  personality->decision = choose("action::wave");
  for (const bool withProvider : {false, true}) {
    hasProvider = withProvider;
    mascot = withProvider ? std::nullopt : mascot;
    composer.publishResolvedInputs(frameWith(working));
    EXPECT_EQ(sink.last(), frameWith(working));
  }
  EXPECT_TRUE(personality->requests.empty());
}

TEST_F(MascotPerformanceComposerTest, ANothingFrameIsOfferedAsRestAndMayBecomeThePersonalitysOwn) {
  personality->decision = choose("action::stretch");
  composer.publishResolvedInputs(frameWith(std::nullopt));
  ASSERT_EQ(personality->requests.size(), 1u);
  EXPECT_EQ(personality->requests[0].requestedInput, "behavior::rest");
  EXPECT_EQ(personality->requests[0].requestId, std::nullopt);
  const auto& winner = *sink.last().winner;
  EXPECT_EQ(winner.id, "personality:implicit-rest");
  EXPECT_EQ(winner.source, "pim");
  EXPECT_EQ(winner.appId, "pim");
  EXPECT_EQ(winner.target, MascotInputTarget::action("stretch"));
  EXPECT_EQ(winner.mode, MascotInputMode::background);
  EXPECT_EQ(winner.routingPolicy, MascotRoutingPolicy{});
  EXPECT_EQ(winner.priority, 0);
  EXPECT_EQ(winner.performanceComposition->outcome, O::selected);
  EXPECT_EQ(winner.performanceComposition->requestedInput, "behavior::rest");
  EXPECT_TRUE(std::get<bool>(sink.last().behaviorSnapshot.inputs.at("behavior::rest")));
}

TEST_F(MascotPerformanceComposerTest, ANothingAnswerIsCachedUntilTheKeyChanges) {
  composer.publishResolvedInputs(frameWith(std::nullopt));
  composer.publishResolvedInputs(frameWith(std::nullopt));
  EXPECT_EQ(sink.last(), frameWith(std::nullopt));
  EXPECT_EQ(personality->requests.size(), 1u);
  mascot->graphVersion = "g2";
  composer.publishResolvedInputs(frameWith(std::nullopt));
  EXPECT_EQ(personality->requests.size(), 2u);
}

TEST_F(MascotPerformanceComposerTest, OutcomesOfTheChosenInput) {
  struct Case {
    const char* name;
    std::optional<std::string> input;  // absent: the personality fails
    O outcome;
    std::optional<MascotInputTarget> performed;  // absent: the arbiter's winner
  };
  const std::vector<Case> cases = {
      {"interact means attention", "behavior::interact", O::selected, MascotInputTarget::behavior(F::attention)},
      {"a chosen behaviour", "behavior::celebrate", O::selected, MascotInputTarget::behavior(F::celebrate)},
      {"an action", "action::wave", O::selected, MascotInputTarget::action("wave")},
      {"falling is not the personality's", "behavior::falling", O::invalidTarget, std::nullopt},
      {"an unknown family", "behavior::dance", O::invalidTarget, std::nullopt},
      {"an action name too long", "action::" + std::string(65, 'a'), O::invalidTarget, std::nullopt},
      {"a reserved action name", "action::__tovix.secret", O::invalidTarget, std::nullopt},
      {"neither prefix", "wave", O::invalidTarget, std::nullopt},
      {"not on this mascot", "action::moonwalk", O::unsupportedTarget, std::nullopt},
      {"the personality fails", std::nullopt, O::providerError, std::nullopt},
  };
  unsupported = {"action::moonwalk"};
  for (const auto& test : cases) {
    composer.clearCachedSelection();
    personality->fails = !test.input;
    personality->decision = test.input ? std::optional(choose(*test.input)) : std::nullopt;
    composer.publishResolvedInputs(frameWith(working));
    const auto& winner = *sink.last().winner;
    EXPECT_EQ(winner.target, test.performed.value_or(working.target)) << test.name;
    EXPECT_EQ(winner.id, "w") << test.name;
    EXPECT_EQ(winner.priority, 40) << test.name;
    const auto& composition = *winner.performanceComposition;
    EXPECT_EQ(composition.outcome, test.outcome) << test.name;
    EXPECT_EQ(composition.requestedInput, "behavior::working") << test.name;
    EXPECT_EQ(composition.providerAppId, "pim") << test.name;
    EXPECT_EQ(composition.selectionId, test.input ? std::optional<std::string>("rule/perf") : std::nullopt)
        << test.name;
  }
}

TEST_F(MascotPerformanceComposerTest, ASelectionLastsItsClampedDurationThenIsChosenAgain) {
  struct Case {
    std::optional<double> duration;
    std::optional<double> refreshAfter;
  };
  for (const auto& test : std::vector<Case>{{0.05, 0.1}, {7200, 3600}, {12, 12}, {0, std::nullopt},
                                             {std::nullopt, std::nullopt}}) {
    composer.reset();
    personality->requests.clear();
    personality->decision = choose("action::wave", test.duration);
    composer.publishResolvedInputs(frameWith(working));
    composer.publishResolvedInputs(frameWith(working));
    EXPECT_EQ(personality->requests.size(), 1u);
    EXPECT_EQ(loop.activeTimers(), test.refreshAfter ? 1u : 0u);
    if (!test.refreshAfter) continue;
    loop.advance(*test.refreshAfter * 0.99);
    EXPECT_EQ(personality->requests.size(), 1u);
    loop.advance(*test.refreshAfter * 0.02);
    EXPECT_EQ(personality->requests.size(), 2u);
    EXPECT_EQ(sink.last().winner->target, MascotInputTarget::action("wave"));
  }
}

TEST_F(MascotPerformanceComposerTest, TheResolutionIdHoldsForTheSameSignatureOnly) {
  personality->decision = choose("action::wave", 5);
  composer.publishResolvedInputs(frameWith(working));
  const auto first = sink.last().winner->performanceComposition->resolutionId;
  loop.advance(6);  // the refresh asks again and gets the same answer
  EXPECT_EQ(sink.last().winner->performanceComposition->resolutionId, first);
  composer.clearCachedSelection();
  composer.publishResolvedInputs(frameWith(working));
  const auto second = sink.last().winner->performanceComposition->resolutionId;
  EXPECT_NE(second, first);
  composer.reset();
  composer.publishResolvedInputs(frameWith(working));
  EXPECT_NE(sink.last().winner->performanceComposition->resolutionId, second);
}

TEST_F(MascotPerformanceComposerTest, BypassPassesExactlyOneFrame) {
  personality->decision = choose("action::wave");
  composer.setBypassNextPublication(true);
  composer.publishResolvedInputs(frameWith(working));
  EXPECT_EQ(sink.last(), frameWith(working));
  EXPECT_FALSE(composer.bypassNextPublication());
  composer.publishResolvedInputs(frameWith(working));
  EXPECT_EQ(sink.last().winner->target, MascotInputTarget::action("wave"));
}

TEST_F(MascotPerformanceComposerTest, RefreshWithinALifetimeReusesTheSelectionOnTheLatestLists) {
  personality->decision = choose("behavior::celebrate", 60);
  auto frame = frameWith(working);
  composer.publishResolvedInputs(frame);
  const auto cachedSnapshot = sink.last().behaviorSnapshot;

  const auto extra = actionRequest("x", "other", "nod");
  frame.activeRequestedInputs.push_back(extra);
  frame.suppressed = {extra};
  frame.behaviorSnapshot.inputs["behavior::working"] = true;
  composer.publishResolvedInputs(frame);
  composer.refresh();
  EXPECT_EQ(personality->requests.size(), 1u);
  EXPECT_EQ(sink.last().winner->target, MascotInputTarget::behavior(F::celebrate));
  EXPECT_EQ(sink.last().suppressed, std::vector{extra});
  EXPECT_EQ(sink.last().activeRequestedInputs.size(), 2u);
  // The cached winner performs another target than the frame's: its own snapshot.
  EXPECT_EQ(sink.last().behaviorSnapshot, cachedSnapshot);

  personality->decision = choose("behavior::working", 60);
  composer.clearCachedSelection();
  composer.publishResolvedInputs(frame);
  composer.refresh();
  EXPECT_EQ(sink.last().behaviorSnapshot, frame.behaviorSnapshot);
}

}  // namespace
}  // namespace tovix::mascot
