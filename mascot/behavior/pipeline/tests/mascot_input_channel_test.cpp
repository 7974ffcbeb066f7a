#include "mascot/behavior/pipeline/mascot_input_channel.h"

#include <gtest/gtest.h>

#include <set>

#include "mascot/behavior/mascot_request_ranking.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/clock.h"

namespace tovix::mascot {
namespace {

using F = MascotBehaviorFamily;
using M = MascotInputMode;
using testing::actionRequest;
using testing::behaviorRequest;

// A frame as the arbiter would resolve it from `active`.
MascotResolvedInputFrame frameOf(const std::vector<MascotRequestedInput>& active) {
  MascotResolvedInputFrame frame{.activeRequestedInputs = active};
  frame.winner = MascotRequestRanking::winner(active);
  const auto delivered = MascotResolvedInputFrame::deliveredRequests(frame.winner, active);
  for (const auto& request : active) {
    if (std::none_of(delivered.begin(), delivered.end(), [&](const auto& d) { return d.id == request.id; })) {
      frame.suppressed.push_back(request);
    }
  }
  std::vector<MascotRequestedBehaviorInput> group;
  if (auto behavior = MascotResolvedInputFrame::groupBehavior(delivered)) group.push_back(*behavior);
  frame.behaviorSnapshot = MascotBehaviorResolver::resolve(group, MascotAttentionGate::unowned(), 0);
  return frame;
}

class MascotInputChannelTest : public ::testing::Test {
 protected:
  // The inputs of the last publication, by name.
  std::map<std::string, MascotInput> frame(const MascotResolvedInputFrame& resolved) {
    published.clear();
    channel.publishResolvedInputs(resolved);
    std::map<std::string, MascotInput> byName;
    for (const auto& input : published) byName.emplace(input.name, input);
    return byName;
  }
  std::vector<std::string> publishedNames() const {
    std::vector<std::string> names;
    for (const auto& input : published) names.push_back(input.name);
    return names;
  }

  platform::ManualClock clock;
  std::vector<MascotInput> published;
  std::set<std::string> unsupported = {"behavior::heldShake"};
  std::vector<std::string> reported;
  MascotInputChannel channel{[this](const MascotInput& input) { published.push_back(input); },
                             [this](const std::string& name) { return !unsupported.contains(name); },
                             [this](const MascotRequestedInput& request) { reported.push_back(request.id); }, clock,
                             nullptr};
};

TEST_F(MascotInputChannelTest, AnEmptyFrameRestsAndReleasesThePreviousActions) {
  frame(frameOf({actionRequest("a", "app", "wave")}));
  const auto inputs = frame(frameOf({}));
  EXPECT_EQ(inputs.count("behavior::heldShake"), 0u);  // unsupported: skipped
  EXPECT_EQ(inputs.size(), 12u + 3u + 1u);
  EXPECT_EQ(inputs.at("behavior::rest").value, ConditionValue(true));
  EXPECT_EQ(inputs.at("behavior::hasActive").value, ConditionValue(false));
  EXPECT_EQ(inputs.at("behavior::exclusive").value, ConditionValue(false));
  EXPECT_EQ(inputs.at("behavior::priority").value, ConditionValue(0.0));
  EXPECT_EQ(inputs.at("action::wave").value, ConditionValue(false));
  const auto& metadata = inputs.at("behavior::rest").metadata;
  EXPECT_EQ(metadata.at("resolved.frame.evaluation"), "behavior::rest");
  EXPECT_EQ(metadata.count("resolved.frame.winner"), 0u);
  EXPECT_EQ(metadata.count("resolved.frame.request_id"), 0u);
  EXPECT_EQ(metadata.at("performance.resolution_id"), metadata.at("resolved.frame.id"));
  EXPECT_EQ(metadata.at("resolved.frame.sequence"), "2");
  for (const auto& input : published) {
    EXPECT_EQ(input.stage, MascotInputStage::resolved);
    EXPECT_EQ(input.source, "mascot-arbiter");
    EXPECT_EQ(input.metadata.at("resolved.frame.id"), metadata.at("resolved.frame.id"));
  }
}

TEST_F(MascotInputChannelTest, FramesAreNumberedAndIdentifiedAfresh) {
  const auto first = frame(frameOf({})).at("behavior::rest").metadata;
  const auto second = frame(frameOf({})).at("behavior::rest").metadata;
  EXPECT_EQ(first.at("resolved.frame.sequence"), "1");
  EXPECT_EQ(second.at("resolved.frame.sequence"), "2");
  EXPECT_NE(first.at("resolved.frame.id"), second.at("resolved.frame.id"));
  EXPECT_EQ(channel.resolvedFrameSequence(), 2);
}

TEST_F(MascotInputChannelTest, TheWinningFamilyCarriesItsBehaviourMetadata) {
  for (const auto delivery : {MascotRoutingDelivery::settled, MascotRoutingDelivery::responsive,
                              MascotRoutingDelivery::reflex, MascotRoutingDelivery::forced}) {
    auto working = behaviorRequest("w", "app", F::working, M::exclusive, 30);
    working.routingPolicy.delivery = delivery;
    working.payload = MascotBehaviorPayload{MascotBehaviorMotion{2}};
    const auto inputs = frame(frameOf({working}));
    const auto& winning = inputs.at("behavior::working").metadata;
    EXPECT_EQ(winning.at("loopExitMode"), delivery == MascotRoutingDelivery::settled ? "afterLoop" : "immediate");
    EXPECT_EQ(winning.at("routing.delivery"), rawValue(delivery));
    EXPECT_EQ(winning.at("inputLifetime"), "pulse");
    EXPECT_EQ(winning.at("motion.speed"), "2.0");
    EXPECT_EQ(winning.at("resolved.frame.request_id"), "w");
    EXPECT_EQ(winning.at("performance.delivered_input"), "behavior::working");
    EXPECT_EQ(inputs.at("behavior::rest").metadata.count("loopExitMode"), 0u);
    EXPECT_EQ(inputs.at("behavior::working").value, ConditionValue(true));
    EXPECT_EQ(inputs.at("behavior::priority").value, ConditionValue(30.0));
  }
}

TEST_F(MascotInputChannelTest, ActionsAreTrueWhileDeliveredAndFalseOnce) {
  const auto wave = actionRequest("a", "app", "wave", M::background, 5);
  std::vector<std::optional<ConditionValue>> values;
  for (const auto& active : std::vector<std::vector<MascotRequestedInput>>{{wave}, {wave}, {wave}, {}, {}}) {
    const auto inputs = frame(frameOf(active));
    const auto found = inputs.find("action::wave");
    values.push_back(found == inputs.end() ? std::nullopt : found->second.value);
  }
  EXPECT_EQ(values, (std::vector<std::optional<ConditionValue>>{true, true, true, false, std::nullopt}));

  // Two requests of one action publish once, with the first one's metadata;
  // releases come in name order.
  const auto first = actionRequest("first", "app", "action::wave", M::background, 9);
  const auto second = actionRequest("second", "app", "wave", M::background, 1);
  const auto zap = actionRequest("z", "app", "zap", M::background, 0);
  EXPECT_EQ(frame(frameOf({first, second, zap})).at("action::wave").metadata.at("id"), "first");
  auto names = publishedNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "action::wave"), 1);
  frame(frameOf({}));
  names = publishedNames();
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"action::wave", "action::zap"}));
}

TEST_F(MascotInputChannelTest, AnUnsupportedWinnerGivesWayAndIsReportedOnce) {
  unsupported.insert("action::moonwalk");
  const auto moonwalk = actionRequest("m", "A", "moonwalk", M::interrupt, 90);
  const auto nod = actionRequest("n", "B", "nod", M::background, 1);

  auto inputs = frame(frameOf({moonwalk, nod}));
  EXPECT_EQ(inputs.count("action::moonwalk"), 0u);
  EXPECT_EQ(inputs.at("action::nod").value, ConditionValue(true));
  EXPECT_EQ(inputs.at("action::nod").metadata.at("resolved.frame.request_id"), "n");
  EXPECT_EQ(inputs.at("action::nod").metadata.at("performance.delivered_input"), "action::nod");
  EXPECT_EQ(inputs.at("action::nod").appId, "B");
  frame(frameOf({moonwalk, nod}));
  EXPECT_EQ(reported, std::vector<std::string>{"m"});

  inputs = frame(frameOf({moonwalk}));
  EXPECT_EQ(inputs.at("behavior::rest").metadata.at("resolved.frame.request_id"), "m");
  EXPECT_EQ(inputs.at("behavior::rest").metadata.count("performance.delivered_input"), 0u);
  EXPECT_EQ(inputs.at("behavior::rest").value, ConditionValue(true));
  EXPECT_EQ(inputs.at("action::nod").value, ConditionValue(false));

  frame(frameOf({nod}));
  frame(frameOf({moonwalk}));
  EXPECT_EQ(reported, (std::vector<std::string>{"m", "m"}));
}

TEST_F(MascotInputChannelTest, TheMetadataWinnersCompositionAndAppIdReachEveryInput) {
  auto winner = behaviorRequest("w", "app", F::focus, M::background, 10);
  winner.performanceComposition = MascotPerformanceComposition{"res-1", "behavior::working", "pim", std::nullopt,
                                                               MascotPerformanceResolutionOutcome::selected};
  auto companion = actionRequest("c", "app", "sip", M::background, 1);
  companion.appId = "helper";
  const auto inputs = frame(frameOf({winner, companion}));
  const auto& metadata = inputs.at("behavior::focus").metadata;
  EXPECT_EQ(metadata.at("performance.resolution_id"), "res-1");
  EXPECT_EQ(metadata.at("performance.requested_input"), "behavior::working");
  EXPECT_EQ(metadata.at("personality.outcome"), "selected");
  EXPECT_EQ(metadata.count("personality.selectionId"), 0u);
  for (const auto& input : published) EXPECT_EQ(input.appId, "app") << input.name;
  EXPECT_EQ(inputs.at("action::sip").metadata.at("appId"), "helper");
}

}  // namespace
}  // namespace tovix::mascot
