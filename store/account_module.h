#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/app_database.h"
#include "account/auth_service.h"
#include "account/desktop_credential_store.h"
#include "account/local_storage.h"
#include "account/token_ledger.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "platform/defaults.h"
#include "platform/lifetime_guard.h"
#include "platform/notification_center.h"
#include "platform/serial_queue.h"
#include "platform/task.h"
#include "store/account_storage_transition.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/desktop_setup_completion.h"
#include "store/desktop_setup_record.h"

namespace tovix::store {

// The signed-in account and its storage: the credentials and sign-in, the
// per-user folder and database with the token ledger over it, and the move
// between the signed-out storage and an account's. The stores that move with
// the account are built later and fill in their bindings of the transition.
class AccountModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    // The legacy suite, where the device's identity is kept.
    platform::Defaults& standardDefaults;
    platform::NotificationCenter& notifications;
    std::optional<std::string> serviceOrigin;
    DesktopSetupRecord& setupRecord;
    diagnostics::AnalyticsService& analytics;
    diagnostics::DiagnosticBreadcrumbs& breadcrumbs;
    // The store's own step once the setup gate may have opened.
    std::function<void()> startRuntimeForCurrentSetupGate;
  };

  explicit AccountModule(const Dependencies& dependencies);

  account::DesktopCredentialStore& credentials() { return credentials_; }
  account::AuthService& auth() { return auth_; }
  const account::AuthService& auth() const { return auth_; }
  account::LocalStorage& storage() { return storage_; }
  // The launch's database. When the user's database could not be opened it
  // is an in-memory one for this run, so everything built over it works and
  // only what it keeps is lost at the end of the run.
  const std::shared_ptr<account::AppDatabase>& database() const { return database_; }
  // Why the user's database could not be opened; none when it was.
  const std::optional<std::string>& databaseProblem() const { return databaseProblem_; }
  account::TokenLedger& tokenLedger() { return *ledger_; }
  const std::shared_ptr<account::TokenLedger>& sharedTokenLedger() const { return ledger_; }
  AccountStorageTransition& storageTransition() { return *transition_; }
  DesktopSetupCompletion& setupCompletion() { return *setupCompletion_; }
  // Whether setup still holds the signed-in user back.
  dashboard::DesktopSetupGate desktopSetupGate() const;
  // Whose database is bound now: the account's, or the signed-out one's.
  std::optional<std::string> accountUserId() const;

  // Once the server listens: works off the credential revocation queue,
  // checks the stored session with the web service, returns to the
  // signed-out storage when the service rejected it, and otherwise moves
  // what was recorded signed out into the account.
  platform::Task<void> settleAfterLaunch();
  // Runs `settled` on the main loop once the launch's check has ended (on a
  // later turn when it has), with whether the account's storage was moved in.
  void whenSettled(std::function<void(bool accountChanged)> settled);

  // Forgets the developer apps setup let run; the apps module fills it.
  std::function<void()> clearSetupAllowance;

 private:
  void createStorageTransition(const Dependencies& dependencies);

  platform::Executor& main_;
  DesktopSetupRecord& setupRecord_;
  diagnostics::DiagnosticBreadcrumbs& breadcrumbs_;
  account::DesktopCredentialStore credentials_;
  account::AuthService auth_;
  account::LocalStorage storage_;
  platform::SerialQueue databaseQueue_;
  std::optional<std::string> databaseProblem_;
  std::shared_ptr<account::AppDatabase> database_;
  std::shared_ptr<account::TokenLedger> ledger_;
  std::unique_ptr<AccountStorageTransition> transition_;
  std::unique_ptr<DesktopSetupCompletion> setupCompletion_;
  std::optional<bool> settled_;
  std::vector<std::function<void(bool)>> whenSettled_;
  // The launch's check resumes only while this is open.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
