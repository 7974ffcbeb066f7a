#include "apps/hosting/tovix_surface_attention_coordinator.h"

#include <gtest/gtest.h>

#include "apps/hosting/tests/keyboard_snapshot_maker.h"

namespace tovix::apps {
namespace {

using testing::keyboardSnapshot;

TovixSurfaceKeyboardSnapshot attentionSurface(const std::string& id, std::int64_t sequence) {
  auto snapshot = keyboardSnapshot(id, TovixSurfaceShortcutScope::attention, TovixSurfaceKeyboardPolicy::focusable);
  snapshot.sequence = sequence;
  return snapshot;
}

class TovixSurfaceAttentionCoordinatorTest : public ::testing::Test {
 protected:
  std::optional<std::string> ownerAfter(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) {
    coordinator.reconcile(snapshots);
    const auto owner = coordinator.owner(snapshots);
    if (!owner) return std::nullopt;
    return owner->surfaceId();
  }

  TovixSurfaceAttentionCoordinator coordinator;
  TovixSurfaceKeyboardSnapshot five = attentionSurface("five", 5);
  TovixSurfaceKeyboardSnapshot seven = attentionSurface("seven", 7);
};

TEST_F(TovixSurfaceAttentionCoordinatorTest, SurfacesEligibleTogetherStackBySequenceAndActivationLifts) {
  EXPECT_EQ(ownerAfter({seven, five}), "seven");
  EXPECT_EQ(coordinator.stack(), (std::vector{five.identity, seven.identity}));
  coordinator.activate(five.identity);
  EXPECT_EQ(ownerAfter({seven, five}), "five");
}

TEST_F(TovixSurfaceAttentionCoordinatorTest, SurfaceThatStaysEligibleKeepsItsPlaceAndReturnsToTheTop) {
  EXPECT_EQ(ownerAfter({five}), "five");
  EXPECT_EQ(ownerAfter({five, seven}), "seven");
  auto hidden = seven;
  hidden.isVisible = false;
  EXPECT_EQ(ownerAfter({five, hidden}), "five");
  // Shown again, it is eligible anew and goes back on top.
  EXPECT_EQ(ownerAfter({five, seven}), "seven");
}

TEST_F(TovixSurfaceAttentionCoordinatorTest, ClearingLeavesNoOwnerUntilActivationOrNewEligibility) {
  ownerAfter({five, seven});
  coordinator.clear();
  EXPECT_EQ(ownerAfter({five, seven}), std::nullopt);
  coordinator.activate(five.identity);
  EXPECT_EQ(ownerAfter({five, seven}), "five");
  coordinator.clear();
  const auto nine = attentionSurface("nine", 9);
  EXPECT_EQ(ownerAfter({five, seven, nine}), "nine");
}

TEST_F(TovixSurfaceAttentionCoordinatorTest, PassThroughOrOtherScopesAreNeverEligible) {
  auto passThrough = five;
  passThrough.exitDecision = TovixSurfaceExitDecision::passThrough();
  auto focused = seven;
  focused.shortcutScope = TovixSurfaceShortcutScope::focused;
  EXPECT_EQ(ownerAfter({passThrough, focused}), std::nullopt);
  coordinator.activate(five.identity);
  EXPECT_TRUE(coordinator.stack().empty());
}

}  // namespace
}  // namespace tovix::apps
