#include <gtest/gtest.h>

#include "mascot/behavior/mascot_behavior_resolver.h"
#include "mascot/behavior/mascot_resolved_input_frame.h"
#include "mascot/behavior/testing/requests.h"

namespace tovix::mascot {
namespace {

using F = MascotBehaviorFamily;
using M = MascotInputMode;
using testing::actionRequest;
using testing::behaviorRequest;

MascotRequestedBehaviorInput view(std::string source, F family, M mode, double priority) {
  return *behaviorRequest("id", std::move(source), family, mode, priority).requestedBehaviorInput();
}

// The family inputs that are true.
std::vector<std::string> trueFamilies(const MascotResolvedBehaviorInputs& result) {
  std::vector<std::string> names;
  for (const auto family : kAllMascotBehaviorFamilies) {
    const auto name = "behavior::" + std::string(rawValue(family));
    if (std::get<bool>(result.inputs.at(name))) names.push_back(name);
  }
  return names;
}

TEST(MascotBehaviorResolver, ProducesEveryInputWithExactlyOneFamilyTrue) {
  const platform::Date now = 100;
  struct Case {
    const char* name;
    std::vector<MascotRequestedBehaviorInput> requests;
    std::string family;
    bool hasActive;
    bool exclusive;
    double priority;
  };
  auto expiring = view("a", F::working, M::interrupt, 40);
  expiring.expiresAt = now;
  const std::vector<Case> cases = {
      {"nothing", {}, "behavior::rest", false, false, 0},
      {"rest requested", {view("a", F::rest, M::background, 3)}, "behavior::rest", true, false, 3},
      {"interrupt working", {view("a", F::working, M::interrupt, 40)}, "behavior::working", true, true, 40},
      {"expiring now is dropped", {expiring}, "behavior::rest", false, false, 0},
      {"exclusive beats background",
       {view("a", F::celebrate, M::background, 50), view("b", F::error, M::exclusive, 10)},
       "behavior::error",
       true,
       true,
       10},
  };
  for (const auto& test : cases) {
    const auto result = MascotBehaviorResolver::resolve(test.requests, MascotAttentionGate::unowned(), now);
    EXPECT_EQ(result.inputs.size(), 16u) << test.name;
    EXPECT_EQ(trueFamilies(result), std::vector<std::string>{test.family}) << test.name;
    EXPECT_EQ(std::get<bool>(result.inputs.at("behavior::hasActive")), test.hasActive) << test.name;
    EXPECT_EQ(std::get<bool>(result.inputs.at("behavior::exclusive")), test.exclusive) << test.name;
    EXPECT_EQ(std::get<double>(result.inputs.at("behavior::priority")), test.priority) << test.name;
  }
}

TEST(MascotBehaviorResolver, AttentionGateAndSuppressedList) {
  const auto fromB = view("b", F::waiting, M::interrupt, 90);
  const auto focusedOnA = MascotAttentionGate{"a", false};
  EXPECT_TRUE(MascotBehaviorResolver::resolve({fromB}, focusedOnA, 0).activeRequestedInputs.empty());
  EXPECT_EQ(MascotBehaviorResolver::resolve({fromB}, MascotAttentionGate{std::nullopt, false}, 0).winner, fromB);
  EXPECT_EQ(MascotBehaviorResolver::resolve({fromB}, MascotAttentionGate{"a", true}, 0).winner, fromB);

  const auto twin = view("a", F::focus, M::background, 5);
  const auto loser = view("a", F::rest, M::background, 1);
  const auto result = MascotBehaviorResolver::resolve({twin, twin, loser}, MascotAttentionGate::unowned(), 0);
  EXPECT_EQ(result.activeRequestedInputs.size(), 3u);
  EXPECT_EQ(result.suppressed, std::vector<MascotRequestedBehaviorInput>{loser});
}

TEST(MascotResolvedInputFrame, DeliversAForegroundWinnerAloneAndABackgroundOneWithItsSource) {
  const auto winner = actionRequest("w", "S", "wave", M::background, 50);
  const auto low = actionRequest("c-low", "S", "nod", M::background, 10);
  const auto high = actionRequest("c-high", "S", "hop", M::background, 20);
  const auto other = actionRequest("t", "T", "spin", M::background, 5);
  const auto tieInterrupt = actionRequest("z", "S", "a", M::interrupt, 10);
  const auto tieSmallId = actionRequest("a", "S", "b", M::background, 10);
  const std::vector all = {winner, low, other, high, tieSmallId, tieInterrupt};

  auto ids = [](const std::vector<MascotRequestedInput>& requests) {
    std::vector<std::string> result;
    for (const auto& request : requests) result.push_back(request.id);
    return result;
  };
  EXPECT_TRUE(MascotResolvedInputFrame::deliveredRequests(std::nullopt, all).empty());
  EXPECT_EQ(ids(MascotResolvedInputFrame::deliveredRequests(winner, all)),
            (std::vector<std::string>{"w", "c-high", "z", "a", "c-low"}));
  EXPECT_EQ(ids(MascotResolvedInputFrame::deliveredRequests(tieInterrupt, all)), std::vector<std::string>{"z"});
}

TEST(MascotResolvedInputFrame, GroupBehaviourIsTheLeadOrTheBestBehaviourBesideIt) {
  const auto action = actionRequest("a", "S", "wave");
  const auto five = behaviorRequest("b5", "S", F::focus, M::background, 5);
  const auto nine = behaviorRequest("b9", "S", F::celebrate, M::background, 9);
  EXPECT_EQ(MascotResolvedInputFrame::groupBehavior({action, five, nine})->family, F::celebrate);
  EXPECT_EQ(MascotResolvedInputFrame::groupBehavior({five, nine})->family, F::focus);
  EXPECT_EQ(MascotResolvedInputFrame::groupBehavior({action}), std::nullopt);
  EXPECT_EQ(MascotResolvedInputFrame::groupBehavior({}), std::nullopt);
}

}  // namespace
}  // namespace tovix::mascot
