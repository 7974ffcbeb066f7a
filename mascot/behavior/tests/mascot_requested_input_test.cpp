#include <gtest/gtest.h>

#include <limits>

#include "mascot/behavior/mascot_input_transaction.h"
#include "mascot/behavior/mascot_requested_input.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/json_dates.h"

namespace tovix::mascot {
namespace {

using testing::actionRequest;
using testing::behaviorRequest;

TEST(MascotRequestedInput, NamesItsPlayerInput) {
  EXPECT_EQ(actionRequest("a", "s", "wave").name(), "action::wave");
  EXPECT_EQ(actionRequest("a", "s", "action::wave").name(), "action::wave");
  EXPECT_EQ(behaviorRequest("b", "s", MascotBehaviorFamily::pointerHover).name(), "behavior::pointerHover");
}

TEST(MascotRequestedInput, MinimalMetadataHoldsOnlyTheBaseRoutingAndLifetimeKeys) {
  auto request = behaviorRequest("id-1", "app", MascotBehaviorFamily::rest, MascotInputMode::exclusive, 50);
  request.appId.reset();
  request.routingPolicy = {MascotRoutingDelivery::responsive, MascotGraphEntryMode::startEntryTransition};
  EXPECT_EQ(request.inputMetadata(), (MascotInputMetadata{
                                         {"id", "id-1"},
                                         {"type", "behavior"},
                                         {"priority", "50.0"},
                                         {"mode", "exclusive"},
                                         {"loopExitMode", "immediate"},
                                         {"routing.delivery", "responsive"},
                                         {"routing.entry", "startEntryTransition"},
                                         {"family", "rest"},
                                         {"inputLifetime", "pulse"},
                                     }));
}

TEST(MascotRequestedInput, FullMetadataCarriesEveryOptionalKey) {
  auto request = actionRequest("id-2", "app", "wave", MascotInputMode::background, 12.5);
  request.expiresAt = platform::parseIso8601("2026-01-02T03:04:05Z");
  request.dedupeKey = "app:wave";
  request.inputLifetime = MascotInputLifetime::held;
  request.payload = MascotBehaviorPayload{MascotBehaviorMotion{2}};
  request.performanceComposition =
      MascotPerformanceComposition{"res", "behavior::working", "pim", "rule/perf",
                                   MascotPerformanceResolutionOutcome::unsupportedTarget};
  const auto metadata = request.inputMetadata();
  EXPECT_EQ(metadata.at("type"), "action");
  EXPECT_EQ(metadata.at("priority"), "12.5");
  EXPECT_EQ(metadata.at("loopExitMode"), "afterLoop");
  EXPECT_EQ(metadata.count("family"), 0u);
  EXPECT_EQ(metadata.at("appId"), "app");
  EXPECT_EQ(metadata.at("expiresAt"), "2026-01-02T03:04:05Z");
  EXPECT_EQ(metadata.at("dedupeKey"), "app:wave");
  EXPECT_EQ(metadata.at("inputLifetime"), "held");
  EXPECT_EQ(metadata.at("motion.speed"), "2.0");
  EXPECT_EQ(metadata.at("personality.resolutionId"), "res");
  EXPECT_EQ(metadata.at("personality.requestedInput"), "behavior::working");
  EXPECT_EQ(metadata.at("personality.providerAppId"), "pim");
  EXPECT_EQ(metadata.at("personality.selectionId"), "rule/perf");
  EXPECT_EQ(metadata.at("personality.outcome"), "unsupported_target");

  request.performanceComposition->selectionId.reset();
  request.payload = MascotBehaviorPayload{MascotBehaviorMotion{std::numeric_limits<double>::infinity()}};
  const auto without = request.inputMetadata();
  EXPECT_EQ(without.count("personality.selectionId"), 0u);
  EXPECT_EQ(without.count("motion.speed"), 0u);
}

TEST(MascotPerformanceResolutionOutcome, ReadsOnlyItsOwnTexts) {
  EXPECT_EQ(mascotPerformanceResolutionOutcomeFromRawValue("invalid_target"),
            MascotPerformanceResolutionOutcome::invalidTarget);
  EXPECT_EQ(mascotPerformanceResolutionOutcomeFromRawValue("invalidTarget"), std::nullopt);
  for (const auto outcome : kMascotPerformanceResolutionOutcomeNames.values()) {
    EXPECT_EQ(mascotPerformanceResolutionOutcomeFromRawValue(rawValue(outcome)), outcome);
  }
}

TEST(MascotInputTransaction, BuildsScopedClampedBehaviourRequests) {
  const platform::Date now = 1'000;
  MascotInputTransaction transaction("app.one", now);
  const MascotRoutingPolicy policy{MascotRoutingDelivery::reflex, MascotGraphEntryMode::followPath};

  const auto sessionId =
      transaction.behavior(MascotBehaviorFamily::working, 40, MascotInputMode::exclusive, policy,
                           MascotInputLifetime::held, MascotBehaviorPayload{MascotBehaviorMotion{9}}, 0, "activity",
                           MascotBehaviorScope::session("s1"));
  transaction.behavior(MascotBehaviorFamily::focus, 1, MascotInputMode::background, policy, MascotInputLifetime::pulse,
                       MascotBehaviorPayload{MascotBehaviorMotion{std::numeric_limits<double>::quiet_NaN()}}, 5,
                       "activity", MascotBehaviorScope::app());
  transaction.behavior(MascotBehaviorFamily::rest, 1, MascotInputMode::background, policy, MascotInputLifetime::pulse,
                       std::nullopt, std::nullopt, std::nullopt, MascotBehaviorScope::session("s1"));

  ASSERT_EQ(transaction.requestedInputs.size(), 3u);
  const auto& first = transaction.requestedInputs[0];
  EXPECT_EQ(first.id, sessionId);
  EXPECT_EQ(first.id.size(), 36u);
  EXPECT_EQ(first.source, "app.one");
  EXPECT_EQ(first.appId, "app.one");
  EXPECT_EQ(first.dedupeKey, "session:s1:activity");
  EXPECT_EQ(first.expiresAt, now);  // a ttl of 0 expires at once
  EXPECT_EQ(first.payload->motion->speed, 4.0);
  EXPECT_EQ(first.routingPolicy, policy);
  EXPECT_EQ(first.performanceComposition, std::nullopt);
  EXPECT_EQ(transaction.requestedInputs[1].dedupeKey, "app:activity");
  EXPECT_EQ(transaction.requestedInputs[1].expiresAt, now + 5);
  EXPECT_EQ(transaction.requestedInputs[1].payload, std::nullopt);  // a NaN speed drops the payload
  EXPECT_EQ(transaction.requestedInputs[2].dedupeKey, std::nullopt);
  EXPECT_EQ(transaction.requestedInputs[2].expiresAt, std::nullopt);
}

TEST(MascotInputTransaction, WithoutASourceReturnsAnIdButAddsNothing) {
  MascotInputTransaction transaction(std::nullopt, 0);
  const auto id = transaction.behavior(MascotBehaviorFamily::rest, 1, MascotInputMode::background, {},
                                       MascotInputLifetime::pulse, std::nullopt, std::nullopt, "k",
                                       MascotBehaviorScope::app());
  EXPECT_FALSE(id.empty());
  EXPECT_TRUE(transaction.requestedInputs.empty());
}

}  // namespace
}  // namespace tovix::mascot
