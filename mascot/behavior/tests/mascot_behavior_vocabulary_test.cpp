#include <gtest/gtest.h>

#include <string>

#include "mascot/behavior/mascot_behavior_family.h"
#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_input_target.h"
#include "mascot/behavior/mascot_routing_policy.h"

namespace tovix::mascot {
namespace {

TEST(MascotBehaviorFamily, RawValuesAreTheCaseNamesInOrder) {
  std::string joined;
  for (const auto family : kAllMascotBehaviorFamilies) {
    joined += std::string(rawValue(family)) + " ";
    EXPECT_EQ(mascotBehaviorFamilyFromRawValue(rawValue(family)), family);
  }
  EXPECT_EQ(joined,
            "rest attention working focus celebrate error waiting pointerHover heldContact heldShake falling ambient "
            "rhythm ");
  for (const char* unknown : {"Celebrate", "pointer_hover", "", "celebrate "}) {
    EXPECT_EQ(mascotBehaviorFamilyFromRawValue(unknown), std::nullopt) << unknown;
  }
}

TEST(MascotInputLifetime, TextFormsRoundTrip) {
  EXPECT_EQ(rawValue(MascotInputLifetime::pulse), "pulse");
  EXPECT_EQ(rawValue(MascotInputLifetime::held), "held");
  EXPECT_EQ(mascotInputLifetimeFromRawValue("held"), MascotInputLifetime::held);
  EXPECT_EQ(mascotInputLifetimeFromRawValue("Pulse"), std::nullopt);
}

TEST(MascotRoutingPolicy, OnlySettledDeliveryWaitsForTheLoop) {
  for (const auto delivery : {MascotRoutingDelivery::settled, MascotRoutingDelivery::responsive,
                              MascotRoutingDelivery::reflex, MascotRoutingDelivery::forced}) {
    const MascotRoutingPolicy policy{delivery, MascotGraphEntryMode::startTargetLoop};
    EXPECT_EQ(policy.loopExitMode(), delivery == MascotRoutingDelivery::settled
                                         ? MascotBehaviorLoopExitMode::afterLoop
                                         : MascotBehaviorLoopExitMode::immediate);
  }
}

TEST(MascotInputTarget, CasesKeepTheirOwnPayload) {
  const auto celebrate = MascotInputTarget::behavior(MascotBehaviorFamily::celebrate);
  const auto wave = MascotInputTarget::action("wave");
  EXPECT_EQ(celebrate.family(), MascotBehaviorFamily::celebrate);
  EXPECT_EQ(celebrate.actionName(), std::nullopt);
  EXPECT_EQ(wave.actionName(), "wave");
  EXPECT_EQ(wave.family(), std::nullopt);
  EXPECT_EQ(celebrate, MascotInputTarget::behavior(MascotBehaviorFamily::celebrate));
  EXPECT_NE(celebrate, MascotInputTarget::behavior(MascotBehaviorFamily::error));
  EXPECT_NE(wave, MascotInputTarget::action("action::wave"));
}

}  // namespace
}  // namespace tovix::mascot
