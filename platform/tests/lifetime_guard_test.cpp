#include "platform/lifetime_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

// Posts work that reports through the owner, as the guarded classes do.
struct Owner {
  Owner(ManualLoop& loop, std::vector<int>& seen) : loop(loop), seen(seen) {}

  void postAfter(double seconds, int value) {
    loop.postAfter(seconds, [this, entry = lifetime.entry(), value] {
      if (entry.enter()) seen.push_back(value);
    });
  }

  ManualLoop& loop;
  std::vector<int>& seen;
  LifetimeGuard lifetime;
};

TEST(LifetimeGuardTest, WorkRunsWhileTheOwnerLivesAndNothingAfterItIsGone) {
  ManualLoop loop;
  std::vector<int> seen;
  std::optional<Owner> owner(std::in_place, loop, seen);
  owner->postAfter(1, 1);
  owner->postAfter(2, 2);
  loop.advance(1);
  EXPECT_EQ(seen, std::vector<int>{1});

  const auto entry = owner->lifetime.entry();
  owner.reset();
  loop.advance(1);
  EXPECT_EQ(seen, std::vector<int>{1}) << "work due after the owner is gone does nothing";
  EXPECT_FALSE(entry.enter());
}

TEST(LifetimeGuardTest, ClosingRefusesEntriesTakenBeforeAndAfter) {
  LifetimeGuard guard;
  const auto before = guard.entry();
  ASSERT_TRUE(before.enter());
  guard.close();
  EXPECT_FALSE(before.enter());
  EXPECT_FALSE(guard.entry().enter());
}

}  // namespace
}  // namespace tovix::platform
