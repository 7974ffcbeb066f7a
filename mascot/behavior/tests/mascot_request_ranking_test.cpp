#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_request_ranking.h"
#include "mascot/behavior/mascot_requested_behavior_input.h"
#include "mascot/behavior/mascot_routing_policy.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

using M = MascotInputMode;
using testing::actionRequest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(MascotRequestRanking, PicksForegroundThenPriorityThenModeThenFirst) {
  struct Case {
    const char* name;
    std::vector<std::pair<M, double>> requests;
    std::optional<std::size_t> winner;
  };
  const std::vector<Case> cases = {
      {"empty", {}, std::nullopt},
      {"exclusive beats a stronger background", {{M::background, 100}, {M::exclusive, 1}}, 1},
      {"equal interrupts: the first", {{M::interrupt, 5}, {M::interrupt, 5}}, 0},
      {"interrupt beats exclusive at equal priority", {{M::exclusive, 5}, {M::interrupt, 5}}, 1},
      {"interrupt beats exclusive, either order", {{M::interrupt, 5}, {M::exclusive, 5}}, 0},
      {"background only: the highest", {{M::background, 1}, {M::background, 9}, {M::background, 3}}, 1},
      {"a first NaN among foregrounds stays", {{M::background, 50}, {M::exclusive, kNaN}, {M::interrupt, 90}}, 1},
      {"a later NaN never takes over", {{M::background, 1}, {M::background, kNaN}}, 0},
  };
  for (const auto& test : cases) {
    std::vector<MascotRequestedInput> requests;
    for (std::size_t i = 0; i < test.requests.size(); ++i) {
      requests.push_back(actionRequest("r" + std::to_string(i), "app", "wave", test.requests[i].first,
                                       test.requests[i].second));
    }
    const auto winner = MascotRequestRanking::winner(requests);
    ASSERT_EQ(winner.has_value(), test.winner.has_value()) << test.name;
    if (winner) EXPECT_EQ(winner->id, "r" + std::to_string(*test.winner)) << test.name;
  }
}

TEST(MascotRequestRanking, RanksBehaviourViewsByTheSameRule) {
  const std::vector<MascotRequestedBehaviorInput> views = {
      {.source = "a", .family = MascotBehaviorFamily::working, .priority = 50},
      {.source = "b", .family = MascotBehaviorFamily::error, .priority = 10, .mode = M::exclusive},
  };
  EXPECT_EQ(MascotRequestRanking::winner(views)->source, "b");
}

TEST(MascotBehaviorPayload, ClampsTheSpeedIntoTheRequestRange) {
  struct Case {
    std::optional<double> speed;
    std::optional<std::optional<double>> clamped;  // outer absent: no payload
  };
  const std::vector<Case> cases = {
      {0.1, 0.2}, {9, 4.0}, {1.5, 1.5}, {kInfinity, std::nullopt}, {kNaN, std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& test : cases) {
    const MascotBehaviorPayload payload{MascotBehaviorMotion{test.speed}};
    const auto result = payload.withMotionClampedToRequestRange();
    if (!test.speed) {
      EXPECT_EQ(result, payload);  // without a speed: unchanged
      continue;
    }
    ASSERT_EQ(result.has_value(), test.clamped.has_value()) << *test.speed;
    if (result) EXPECT_EQ(result->motion->speed, *test.clamped);
  }
  EXPECT_EQ(MascotBehaviorPayload{}.withMotionClampedToRequestRange(), MascotBehaviorPayload{});
}

TEST(MascotRoutingPolicy, MetadataRoundTripsAndReadsLeniently) {
  const MascotRoutingPolicy forced{MascotRoutingDelivery::forced, MascotGraphEntryMode::startTargetLoop};
  EXPECT_EQ(forced.metadata(),
            (MascotInputMetadata{{"routing.delivery", "forced"}, {"routing.entry", "startTargetLoop"}}));
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata(forced.metadata()), forced);

  const MascotRoutingPolicy reflex{MascotRoutingDelivery::reflex, MascotGraphEntryMode::followPath};
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata({{"routing.delivery", "reflex"}}), reflex);
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata({{"routing.delivery", "reflex"}, {"routing.entry", "sideways"}}), reflex);
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata({{"routing.entry", "startTargetLoop"}}), std::nullopt);
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata({{"routing.delivery", "Forced"}}), std::nullopt);
  EXPECT_EQ(MascotRoutingPolicy::fromMetadata({}), std::nullopt);
}

TEST(MascotRequestJson, RoutingPolicyAndPayloadForms) {
  const MascotRoutingPolicy policy{MascotRoutingDelivery::reflex, MascotGraphEntryMode::startTargetLoop};
  EXPECT_EQ(encodeMascotRoutingPolicy(policy), (nlohmann::json{{"delivery", "reflex"}, {"entry", "startTargetLoop"}}));
  EXPECT_EQ(decodeMascotRoutingPolicy(encodeMascotRoutingPolicy(policy)), policy);
  EXPECT_THROW(decodeMascotRoutingPolicy(nlohmann::json{{"delivery", "settled"}}), platform::DecodingError);
  EXPECT_THROW(decodeMascotRoutingPolicy(nlohmann::json{{"delivery", "slow"}, {"entry", "followPath"}}),
               platform::DecodingError);

  EXPECT_EQ(decodeMascotBehaviorPayload(nlohmann::json::object()), MascotBehaviorPayload{});
  EXPECT_EQ(encodeMascotBehaviorPayload({}), nlohmann::json::object());
  const MascotBehaviorPayload fast{MascotBehaviorMotion{1.5}};
  EXPECT_EQ(encodeMascotBehaviorPayload(fast), (nlohmann::json{{"motion", {{"speed", 1.5}}}}));
  EXPECT_EQ(decodeMascotBehaviorPayload(encodeMascotBehaviorPayload(fast)), fast);
  EXPECT_EQ(decodeMascotBehaviorPayload(nlohmann::json{{"motion", nlohmann::json::object()}}),
            MascotBehaviorPayload{MascotBehaviorMotion{}});
}

}  // namespace
}  // namespace tovix::mascot
