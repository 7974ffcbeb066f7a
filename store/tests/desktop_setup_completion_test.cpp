#include "store/desktop_setup_completion.h"

#include <gtest/gtest.h>

#include "store/tests/account_storage_fixture.h"

namespace tovix::store {
namespace {

using Strings = std::vector<std::string>;

class DesktopSetupCompletionTest : public ::testing::Test, protected testing::AccountStorageFixture {
 protected:
  DesktopSetupCompletionTest() {
    revisionObserved_ = completion.desktopSetupGateRevisionChanged().connect([this] { ++revisionSignals; });
  }

  bool complete(bool isSignedIn, const std::optional<std::string>& userId) {
    const auto result = start(completion.completeDesktopSetupIfAllowed(isSignedIn, userId));
    settle();
    return result->value();
  }
  bool gateOpenFor(const std::string& userId) const { return !setupRecord.gate(true, userId).requiresSetup(); }
  Strings setupCalls() const {
    Strings found;
    for (const auto& call : calls) {
      if (call == "allowance" || call.starts_with("runtime")) found.push_back(call);
    }
    return found;
  }

  DesktopSetupCompletion completion{{.storage = transition(),
                                     .setupRecord = setupRecord,
                                     .clearSetupAllowance = [this] { calls.emplace_back("allowance"); },
                                     .startRuntimeForCurrentSetupGate =
                                         [this] {
                                           calls.push_back("runtime:" +
                                                           std::to_string(setupRecord.completedVersion("u1")));
                                         }}};
  int revisionSignals = 0;

 private:
  platform::ScopedConnection revisionObserved_;
};

TEST_F(DesktopSetupCompletionTest, RefusesWithoutASignedInUserAndChangesNothing) {
  const struct {
    bool isSignedIn;
    std::optional<std::string> userId;
  } cases[] = {{false, "u1"}, {true, std::nullopt}, {true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userId.value_or("none"));
    EXPECT_FALSE(complete(c.isSignedIn, c.userId));
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(completion.desktopSetupGateRevision(), 0);
  EXPECT_FALSE(defaults->boolValue(DesktopSetupRecord::kHasCompletedOnboardingKey));
  EXPECT_EQ(transition().storageTransitionState(), dashboard::AccountStorageTransitionState());
}

TEST_F(DesktopSetupCompletionTest, PreparesTheAccountStorageFirstThenOpensTheGate) {
  EXPECT_FALSE(gateOpenFor("u1"));

  EXPECT_TRUE(complete(true, "u1"));

  EXPECT_EQ(transition().accountDatabaseUserId(), "u1");
  EXPECT_TRUE(gateOpenFor("u1"));
  EXPECT_TRUE(defaults->boolValue(DesktopSetupRecord::kHasCompletedOnboardingKey));
  // The runtime restarts with setup already complete, so the agents' apps may start.
  EXPECT_EQ(setupCalls(), (Strings{"allowance", "runtime:4"}));
  EXPECT_EQ(completion.desktopSetupGateRevision(), 1);
  EXPECT_EQ(revisionSignals, 1);
}

TEST_F(DesktopSetupCompletionTest, ReadyStorageCompletesWithoutAnotherPreparation) {
  ASSERT_TRUE(prepare("u1"));
  calls.clear();

  const auto result = start(completion.completeDesktopSetupIfAllowed(true, "u1"));
  main.runPending();

  EXPECT_FALSE(background.hasPending());
  EXPECT_EQ(*result, true);
  EXPECT_EQ(calls, (Strings{"allowance", "runtime:4"}));
}

TEST_F(DesktopSetupCompletionTest, AFailedPreparationLeavesTheRecordUntouchedUntilARetrySucceeds) {
  blockDatabase("u1");

  EXPECT_FALSE(complete(true, "u1"));
  EXPECT_EQ(transition().storageTransitionState().kind(), dashboard::AccountStorageTransitionState::Kind::failed);
  EXPECT_EQ(setupRecord.completedVersion("u1"), 0);
  EXPECT_FALSE(defaults->boolValue(DesktopSetupRecord::kHasCompletedOnboardingKey));
  EXPECT_EQ(completion.desktopSetupGateRevision(), 0);
  EXPECT_TRUE(setupCalls().empty());

  unblockDatabase("u1");
  EXPECT_TRUE(complete(true, "u1"));
  EXPECT_TRUE(gateOpenFor("u1"));
  EXPECT_EQ(completion.desktopSetupGateRevision(), 1);
}

TEST_F(DesktopSetupCompletionTest, RefusesWhileAnotherUsersPreparationRuns) {
  const auto other = start(transition().prepareAccountStorageAfterSignIn("u2"));
  main.runPending();

  const auto result = start(completion.completeDesktopSetupIfAllowed(true, "u1"));
  main.runPending();

  EXPECT_EQ(*result, false);
  EXPECT_EQ(setupRecord.completedVersion("u1"), 0);
  EXPECT_EQ(completion.desktopSetupGateRevision(), 0);
  settle();
  EXPECT_EQ(*other, true);
}

}  // namespace
}  // namespace tovix::store
