#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/app_database.h"
#include "account/local_storage.h"
#include "dashboard/setup/account_storage_transition_state.h"
#include "platform/clock.h"
#include "platform/completion.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/lifetime_gate.h"
#include "platform/lifetime_guard.h"
#include "platform/outcome.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"
#include "store/desktop_setup_record.h"

namespace tovix::store {

// Moves the store between the signed-out storage and an account's storage:
// the account's database (notifications, token usage) and its files (mascots,
// sessions, the active mascot). After sign-in it opens the account's database
// off the main thread and moves what was recorded while signed out into it;
// an account switch and a sign-out move the stores at once.
//
// Main thread only.
class AccountStorageTransition {
 public:
  using Database = std::shared_ptr<account::AppDatabase>;
  using UserIdSlot = std::function<void(const std::optional<std::string>& userId)>;

  // What the stores bound to the account storage do when it moves. A database
  // is null when it could not be opened: the store then keeps nothing on disk
  // rather than writing the new account's data into the previous one's. A
  // user id is none for the signed-out storage. Absent functions are skipped.
  struct Bindings {
    // Ends the notification runtime of the old storage, reads the database's
    // rows (closing the pending rows an earlier run left) and reloads.
    std::function<void(const Database&)> bindNotifications;
    std::function<void(const Database&)> bindTokenLedger;
    // The account's installed mascots; none empties the library.
    UserIdSlot reloadMascots;
    // The account's "sessions.json"; none empties the sessions.
    UserIdSlot reloadSessions;
    // The account's stored active mascot, told to analytics; none clears it.
    UserIdSlot restoreActiveMascot;
    // Closes the pending notification rows left in that user's database.
    std::function<void(const std::string& userId)> reconcileOrphanedPendingNotifications;
  };

  struct Dependencies {
    platform::Executor& main;
    // Where databases are opened and rows transferred during a preparation.
    platform::WorkQueue& background;
    account::LocalStorage& storage;
    const platform::Clock& clock;
    platform::Defaults& appDefaults;
    DesktopSetupRecord& setupRecord;
    // The database bound at creation: the signed-in user's, or the signed-out
    // one; null when it could not be opened.
    Database database;
    Bindings bindings;
    std::function<void()> clearSetupAllowance;
    std::function<void()> startRuntimeForCurrentSetupGate;
  };

  explicit AccountStorageTransition(Dependencies dependencies);
  // Callers still awaiting a preparation get false.
  ~AccountStorageTransition();
  AccountStorageTransition(const AccountStorageTransition&) = delete;
  AccountStorageTransition& operator=(const AccountStorageTransition&) = delete;

  // The stores built after the transition fill in their own bindings here.
  Bindings& bindings() { return deps_.bindings; }
  const dashboard::AccountStorageTransitionState& storageTransitionState() const { return state_; }
  platform::Signal<>& storageTransitionStateChanged() { return stateChanged_; }
  const Database& accountDatabase() const { return database_; }
  // None for the signed-out database.
  const std::optional<std::string>& accountDatabaseUserId() const { return databaseUserId_; }

  // Moves the store to the storage of `userId`, carrying over what was
  // recorded while signed out. True when the store moved now; false when it
  // already was there, when the preparation failed, or when a preparation for
  // another user runs. Callers for the same user share one preparation.
  platform::Task<bool> prepareAccountStorageAfterSignIn(std::string userId);
  // Binds every store to `newUserId`'s storage at once, without carrying over
  // the signed-out rows. False, changing nothing, while a preparation runs.
  bool rebindAccountStorageForAccountSwitch(const std::optional<std::string>& previousUserId,
                                            const std::string& newUserId, bool markSetupComplete);
  // Returns the store to the signed-out storage and drops the setup
  // completion of this installation; with `clearSetupCompletion` also the
  // previous user's completion and saved setup step.
  void resetDesktopOnboardingAfterSignOut(const std::optional<std::string>& previousUserId, bool clearSetupCompletion);

 private:
  struct Preparation {
    std::string userId;
    std::vector<platform::Completion<bool>> waiters;
  };

  // Enters by `owner` before it touches the transition: it may start after the
  // transition is gone.
  platform::Task<bool> performPreparation(platform::LifetimeGuard::Entry owner, std::string userId);
  void finishPreparation(platform::Outcome<bool> outcome);
  // Opens on the calling thread; null, logged by the database, on failure.
  Database openDatabase(const std::optional<std::string>& userId) const;
  void bindStores() const;
  // Binds `database` and loads the files of `userId` into the stores.
  void moveStoresTo(Database database, const std::optional<std::string>& userId);
  void reconcileOrphanedPendingNotifications(const std::optional<std::string>& previousUserId) const;
  void setState(dashboard::AccountStorageTransitionState state);

  Dependencies deps_;
  dashboard::AccountStorageTransitionState state_;
  platform::Signal<> stateChanged_;
  Database database_;
  std::optional<std::string> databaseUserId_;
  std::unique_ptr<Preparation> preparation_;
  // Preparations that resume after the transition is gone find this closed.
  platform::LifetimeGuard lifetime_;
  // Declared last: background work finishes with the storage before anything
  // here goes.
  platform::LifetimeGate backgroundGate_;
  platform::SequenceChecker sequence_{"AccountStorageTransition"};
};

}  // namespace tovix::store
