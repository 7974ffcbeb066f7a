#include "platform/lifetime_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

// Posts work that writes into the owner, as the guarded classes do.
struct Owner {
  explicit Owner(ManualLoop& loop) : loop(loop) {}

  void postAfter(double seconds, int value) {
    loop.postAfter(seconds, [this, entry = lifetime.entry(), value] {
      if (entry.enter()) seen.push_back(value);
    });
  }

  ManualLoop& loop;
  std::vector<int> seen;
  LifetimeGuard lifetime;
};

TEST(LifetimeGuardTest, WorkRunsWhileTheOwnerLivesAndNothingAfterItIsGone) {
  ManualLoop loop;
  std::optional<Owner> owner(std::in_place, loop);
  owner->postAfter(1, 1);
  owner->postAfter(2, 2);
  loop.advance(1);
  EXPECT_EQ(owner->seen, std::vector<int>{1});

  const auto entry = owner->lifetime.entry();
  owner.reset();
  // Under the address sanitizer, a job that wrote into the gone owner fails here.
  loop.advance(1);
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
