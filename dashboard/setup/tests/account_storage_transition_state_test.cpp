#include "dashboard/setup/account_storage_transition_state.h"

#include <gtest/gtest.h>

namespace tovix::dashboard {
namespace {

using State = AccountStorageTransitionState;

TEST(AccountStorageTransitionStateTest, StartsNotStartedAndComparesFailuresByReason) {
  EXPECT_EQ(State().kind(), State::Kind::notStarted);
  EXPECT_FALSE(State::migrating().isReady());
  EXPECT_TRUE(State::ready().isReady());

  const State failed = State::failed("disk full");
  EXPECT_EQ(failed.kind(), State::Kind::failed);
  EXPECT_EQ(failed.reason(), "Could not migrate local account data: disk full");
  EXPECT_EQ(failed, State::failed("disk full"));
  EXPECT_NE(failed, State::failed("permission denied"));
  EXPECT_NE(State(), State::ready());
  EXPECT_NE(State::migrating(), State::ready());
}

}  // namespace
}  // namespace tovix::dashboard
