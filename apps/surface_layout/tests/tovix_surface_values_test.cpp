#include <gtest/gtest.h>

#include "apps/surface_layout/tovix_surface_cardinality.h"
#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surface_layout/tovix_surface_shortcut_policy.h"

namespace tovix::apps {
namespace {

using Policy = TovixSurfaceShortcutPolicy;

TEST(TovixSurfaceShortcutPolicyTest, MembersHaveTheirBits) {
  const Policy all = Policy::next | Policy::previous | Policy::confirm | Policy::exit | Policy::select |
                     Policy::focus | Policy::expand | Policy::collapse | Policy::navigationKeys | Policy::returnKey |
                     Policy::escapeKey | Policy::doubleTapConfirm | Policy::appearanceGuard | Policy::cardShortcuts;
  EXPECT_EQ(all.rawValue(), 0x3FFFu);
  EXPECT_EQ((Policy::navigationKeys | Policy::next | Policy::previous | Policy::confirm | Policy::exit |
             Policy::returnKey | Policy::escapeKey | Policy::doubleTapConfirm)
                .rawValue(),
            0x0F0Fu);
}

TEST(TovixSurfaceShortcutPolicyTest, SetOperations) {
  Policy policy(0x2D3F);
  EXPECT_TRUE(policy.contains(Policy::next | Policy::cardShortcuts));
  EXPECT_FALSE(policy.contains(Policy::next | Policy::returnKey));
  EXPECT_EQ(policy & (Policy::returnKey | Policy::exit), Policy::exit);

  policy.remove(Policy::exit | Policy::returnKey);
  EXPECT_EQ(policy.rawValue(), 0x2D37u);
  policy.insert(Policy::returnKey);
  EXPECT_EQ(policy.rawValue(), 0x2F37u);

  EXPECT_TRUE(Policy().isEmpty());
  EXPECT_TRUE(Policy().contains(Policy()));
  EXPECT_FALSE(Policy().contains(Policy::next));
}

TEST(TovixSurfaceValuesTest, CasesWithAValueCompareItOnlyInThatCase) {
  EXPECT_EQ(TovixSurfaceCardinality::stack(3), TovixSurfaceCardinality::stack(3));
  EXPECT_NE(TovixSurfaceCardinality::stack(3), TovixSurfaceCardinality::stack(4));
  EXPECT_NE(TovixSurfaceCardinality::one(), TovixSurfaceCardinality::oneQueued());
  EXPECT_NE(TovixSurfaceCardinality::stack(0), TovixSurfaceCardinality::one());
  EXPECT_EQ(TovixSurfaceCardinality::stack(3).stackLimit(), 3);
  EXPECT_EQ(TovixSurfaceCardinality::oneQueued().stackLimit(), std::nullopt);

  EXPECT_EQ(TovixSurfaceCommand::select(1), TovixSurfaceCommand::select(1));
  EXPECT_NE(TovixSurfaceCommand::select(1), TovixSurfaceCommand::select(2));
  EXPECT_NE(TovixSurfaceCommand::select(0), TovixSurfaceCommand::next());
  EXPECT_EQ(TovixSurfaceCommand::select(4).index(), 4);
}

}  // namespace
}  // namespace tovix::apps
