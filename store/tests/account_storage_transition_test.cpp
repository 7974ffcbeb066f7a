#include "store/account_storage_transition.h"

#include <gtest/gtest.h>

#include "dashboard/setup/setup_journey_persistence.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "store/tests/account_storage_fixture.h"

namespace tovix::store {
namespace {

using dashboard::AccountStorageTransitionState;
using Strings = std::vector<std::string>;

class AccountStorageTransitionTest : public ::testing::Test, protected testing::AccountStorageFixture {};

TEST_F(AccountStorageTransitionTest, PreparationMovesTheSignedOutRowsAndBindsEveryStoreOnce) {
  // With nothing recorded while signed out the stores are still bound: the database is new to them.
  for (const int signedOutRows : {0, 2}) {
    SCOPED_TRACE(signedOutRows);
    AccountStorageFixture fixture;
    for (int row = 0; row < signedOutRows; ++row) fixture.recordNotification(std::nullopt, "n" + std::to_string(row));
    auto& transition = fixture.transition();
    Strings states;
    const platform::ScopedConnection observed = transition.storageTransitionStateChanged().connect(
        [&] { states.push_back(transition.storageTransitionState().isReady() ? "ready" : "other"); });

    EXPECT_TRUE(fixture.prepare("u1"));

    EXPECT_EQ(transition.storageTransitionState(), AccountStorageTransitionState::ready());
    EXPECT_EQ(states, (Strings{"other", "ready"}));
    EXPECT_EQ(transition.accountDatabaseUserId(), "u1");
    ASSERT_NE(transition.accountDatabase(), nullptr);
    EXPECT_EQ(transition.accountDatabase()->ownerUserId(), "u1");
    EXPECT_EQ(fixture.notificationCount("u1"), signedOutRows);
    EXPECT_EQ(fixture.notificationCount(std::nullopt), 0);
    EXPECT_EQ(fixture.calls, (Strings{"notifications:u1", "ledger:u1", "mascots:u1", "sessions:u1", "active:u1"}));
  }
}

TEST_F(AccountStorageTransitionTest, PreparingTheBoundUserRebindsTheDatabaseOnlyWhenRowsMoved) {
  const struct {
    bool signedOutRows;
    Strings calls;
  } cases[] = {
      {false, {"active:u1"}},
      {true, {"notifications:u1", "ledger:u1", "active:u1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signedOutRows);
    AccountStorageFixture fixture;
    fixture.signIn("u1");
    if (c.signedOutRows) fixture.recordNotification(std::nullopt, "n1");
    auto& transition = fixture.transition();

    EXPECT_FALSE(fixture.prepare("u1"));

    EXPECT_TRUE(transition.storageTransitionState().isReady());
    EXPECT_EQ(fixture.notificationCount("u1"), c.signedOutRows ? 1 : 0);
    EXPECT_EQ(fixture.calls, c.calls);
  }
}

TEST_F(AccountStorageTransitionTest, CallersForTheSameUserShareOnePreparation) {
  const auto first = start(transition().prepareAccountStorageAfterSignIn("u1"));
  const auto second = start(transition().prepareAccountStorageAfterSignIn("u1"));
  main.runPending();

  EXPECT_EQ(transition().storageTransitionState(), AccountStorageTransitionState::migrating());
  EXPECT_EQ(background.runPending(), 1U);
  settle();

  EXPECT_EQ(*first, true);
  EXPECT_EQ(*second, true);
  EXPECT_EQ(calls, (Strings{"notifications:u1", "ledger:u1", "mascots:u1", "sessions:u1", "active:u1"}));
}

TEST_F(AccountStorageTransitionTest, WhileAPreparationRunsOtherUsersAndAccountSwitchesAreRefused) {
  const auto running = start(transition().prepareAccountStorageAfterSignIn("u1"));
  main.runPending();

  const auto otherUser = start(transition().prepareAccountStorageAfterSignIn("u2"));
  main.runPending();
  EXPECT_EQ(*otherUser, false);
  EXPECT_FALSE(transition().rebindAccountStorageForAccountSwitch("u1", "u2", true));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(transition().accountDatabaseUserId(), std::nullopt);
  EXPECT_EQ(setupRecord.completedVersion("u2"), 0);

  settle();
  EXPECT_EQ(*running, true);
  // The finished preparation no longer blocks the next one.
  EXPECT_TRUE(prepare("u2"));
  EXPECT_EQ(transition().accountDatabaseUserId(), "u2");
}

TEST_F(AccountStorageTransitionTest, AFailedPreparationStaysOnTheSignedOutDatabaseUntilARetrySucceeds) {
  recordNotification(std::nullopt, "n1");
  blockDatabase("u1");

  EXPECT_FALSE(prepare("u1"));

  const auto& state = transition().storageTransitionState();
  EXPECT_EQ(state.kind(), AccountStorageTransitionState::Kind::failed);
  EXPECT_TRUE(state.reason().starts_with("Could not migrate local account data: could not open")) << state.reason();
  EXPECT_EQ(transition().accountDatabaseUserId(), std::nullopt);
  ASSERT_NE(transition().accountDatabase(), nullptr);
  EXPECT_EQ(transition().accountDatabase()->ownerUserId(), std::nullopt);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(notificationCount(std::nullopt), 1);

  unblockDatabase("u1");
  EXPECT_TRUE(prepare("u1"));
  EXPECT_TRUE(transition().storageTransitionState().isReady());
  EXPECT_EQ(notificationCount("u1"), 1);
}

TEST_F(AccountStorageTransitionTest, CallersAwaitingAPreparationGetFalseWhenTheTransitionGoes) {
  const auto result = start(transition().prepareAccountStorageAfterSignIn("u1"));
  main.runPending();

  destroyTransition();
  settle();

  EXPECT_EQ(*result, false);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AccountStorageTransitionTest, AnAccountSwitchBindsTheNewAccountAtOnceAndMayMarkSetupComplete) {
  const struct {
    bool markSetupComplete;
    std::string runtimeSees;
  } cases[] = {{true, "runtime:4"}, {false, "runtime:0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markSetupComplete);
    AccountStorageFixture fixture;
    fixture.signIn("u1");
    fixture.recordNotification(std::nullopt, "n1");
    auto& transition = fixture.transition();

    EXPECT_TRUE(transition.rebindAccountStorageForAccountSwitch("u1", "u2", c.markSetupComplete));

    EXPECT_TRUE(transition.storageTransitionState().isReady());
    EXPECT_EQ(transition.accountDatabaseUserId(), "u2");
    EXPECT_EQ(transition.accountDatabase()->ownerUserId(), "u2");
    EXPECT_EQ(fixture.calls, (Strings{"allowance", "reconcile:u1", "notifications:u2", "ledger:u2", "mascots:u2",
                                      "sessions:u2", "active:u2", c.runtimeSees}));
    EXPECT_EQ(fixture.defaults->boolValue(DesktopSetupRecord::kHasCompletedOnboardingKey), c.markSetupComplete);
    // Rows of the signed-out state stay where they are.
    EXPECT_EQ(fixture.notificationCount(std::nullopt), 1);
    EXPECT_EQ(fixture.notificationCount("u2"), 0);
  }
}

TEST_F(AccountStorageTransitionTest, AnAccountSwitchToAnAccountWhoseDatabaseCannotOpenBindsNoDatabase) {
  blockDatabase("u2");

  EXPECT_TRUE(transition().rebindAccountStorageForAccountSwitch(std::nullopt, "u2", false));

  EXPECT_TRUE(transition().storageTransitionState().isReady());
  EXPECT_EQ(transition().accountDatabase(), nullptr);
  EXPECT_EQ(transition().accountDatabaseUserId(), "u2");
  EXPECT_EQ(calls, (Strings{"allowance", "notifications:no-database", "ledger:no-database", "mascots:u2",
                            "sessions:u2", "active:u2", "runtime:0"}));
}

TEST_F(AccountStorageTransitionTest, SignOutReturnsToTheSignedOutStorageAndForgetsSetupOnlyWhenAsked) {
  const struct {
    std::optional<std::string> previousUserId;
    bool clearSetupCompletion;
    std::int64_t versionLeft;
    bool journeyLeft;
    Strings calls;
  } cases[] = {
      {"u1", true, 0, false,
       {"allowance", "reconcile:u1", "notifications:signed-out", "ledger:signed-out", "mascots:signed-out",
        "sessions:signed-out", "active:signed-out", "runtime:0"}},
      {"u1", false, 4, true,
       {"allowance", "reconcile:u1", "notifications:signed-out", "ledger:signed-out", "mascots:signed-out",
        "sessions:signed-out", "active:signed-out", "runtime:0"}},
      {std::nullopt, true, 4, true,
       {"allowance", "notifications:signed-out", "ledger:signed-out", "mascots:signed-out", "sessions:signed-out",
        "active:signed-out", "runtime:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.previousUserId.value_or("none") + (c.clearSetupCompletion ? " clearing" : " keeping"));
    AccountStorageFixture fixture;
    auto& transition = fixture.transition();
    ASSERT_TRUE(fixture.prepare("u1"));
    fixture.setupRecord.markCompleted("u1");
    dashboard::SetupJourneyPersistence::save(dashboard::SetupStep::agents, "u1", *fixture.defaults);
    fixture.defaults->set(DesktopSetupRecord::kCompletedVersionKey, 3);
    fixture.calls.clear();

    transition.resetDesktopOnboardingAfterSignOut(c.previousUserId, c.clearSetupCompletion);

    EXPECT_EQ(transition.storageTransitionState(), AccountStorageTransitionState());
    EXPECT_EQ(transition.accountDatabaseUserId(), std::nullopt);
    EXPECT_EQ(transition.accountDatabase()->ownerUserId(), std::nullopt);
    EXPECT_EQ(fixture.calls, c.calls);
    EXPECT_FALSE(fixture.defaults->boolValue(DesktopSetupRecord::kHasCompletedOnboardingKey));
    EXPECT_EQ(fixture.defaults->integer(DesktopSetupRecord::kCompletedVersionKey), 0);
    EXPECT_EQ(fixture.defaults->integer(dashboard::DesktopSetupGate::completedVersionKey("u1")), c.versionLeft);
    EXPECT_EQ(dashboard::SetupJourneyPersistence::load("u1", *fixture.defaults).has_value(), c.journeyLeft);
  }
}

}  // namespace
}  // namespace tovix::store
