#include "store/account_module.h"

#include "account/desktop_device_identity.h"
#include "agents/transcript_files.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "platform/local_day.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace tovix::store {

namespace {

// The user's database, or, when it cannot be opened, an in-memory one for
// this run with the reason in `problem`: whatever runs over the database
// keeps working, and the connection doctor tells the user.
std::shared_ptr<account::AppDatabase> openDatabase(account::LocalStorage& storage, const platform::Clock& clock,
                                                   std::optional<std::string>& problem) {
  const auto userId = storage.currentUserId();
  try {
    return account::AppDatabase::open(storage, userId, clock);
  } catch (const account::AppDatabaseOpenError& error) {
    problem = error.what();
    platform::consoleLine("The database could not be opened; notices and token counts stay in memory for this run");
    return account::AppDatabase::openInMemory(userId, clock);
  }
}

}  // namespace

AccountModule::AccountModule(const Dependencies& dependencies)
    : main_(dependencies.surroundings.main),
      setupRecord_(dependencies.setupRecord),
      breadcrumbs_(dependencies.breadcrumbs),
      credentials_(platform::Defaults::kAppSuiteName, dependencies.surroundings.secrets),
      auth_({.credentialStore = credentials_,
             .appDefaults = dependencies.appDefaults,
             .http = dependencies.surroundings.http,
             .background = dependencies.surroundings.background,
             .main = main_,
             .clock = dependencies.surroundings.clock,
             .notifications = dependencies.notifications,
             .analytics = dependencies.analytics,
             .serviceOrigin = dependencies.serviceOrigin,
             .deviceId =
                 account::DesktopDeviceIdentity(dependencies.surroundings.paths, dependencies.standardDefaults).id()}),
      storage_(dependencies.surroundings.paths, dependencies.appDefaults, dependencies.surroundings.clock),
      databaseQueue_("token-ledger", dependencies.surroundings.background),
      database_(openDatabase(storage_, dependencies.surroundings.clock, databaseProblem_)),
      ledger_(account::TokenLedger::create(
          database_, {.main = main_,
                      .database = databaseQueue_,
                      .clock = dependencies.surroundings.clock,
                      .startOfDay = platform::startOfLocalDay,
                      .transcripts = agents::TranscriptFiles({dependencies.surroundings.paths.home() / ".claude"})})) {
  createStorageTransition(dependencies);
}

void AccountModule::createStorageTransition(const Dependencies& dependencies) {
  const auto clearAllowance = [this] {
    if (clearSetupAllowance) clearSetupAllowance();
  };
  transition_ = std::make_unique<AccountStorageTransition>(AccountStorageTransition::Dependencies{
      .main = main_,
      .background = dependencies.surroundings.background,
      .storage = storage_,
      .clock = dependencies.surroundings.clock,
      .appDefaults = dependencies.appDefaults,
      .setupRecord = setupRecord_,
      .database = database_,
      .bindings = {.bindTokenLedger =
                       [this](const std::shared_ptr<account::AppDatabase>& database) {
                         ledger_->rebind(database);
                       }},
      .clearSetupAllowance = clearAllowance,
      .startRuntimeForCurrentSetupGate = dependencies.startRuntimeForCurrentSetupGate});
  setupCompletion_ = std::make_unique<DesktopSetupCompletion>(
      DesktopSetupCompletion::Dependencies{.storage = *transition_,
                                           .setupRecord = setupRecord_,
                                           .clearSetupAllowance = clearAllowance,
                                           .startRuntimeForCurrentSetupGate =
                                               dependencies.startRuntimeForCurrentSetupGate});
}

dashboard::DesktopSetupGate AccountModule::desktopSetupGate() const {
  return setupRecord_.gate(auth_.isSignedIn(), auth_.userId());
}

std::optional<std::string> AccountModule::accountUserId() const {
  const auto& bound = transition_->accountDatabaseUserId();
  return bound ? bound : storage_.currentUserId();
}

platform::Task<void> AccountModule::settleAfterLaunch() {
  // The module may be gone when a check resumes.
  const auto entry = lifetime_.entry();
  const auto previousUserId = auth_.userId();
  bool accountChanged = false;
  // Credentials given up in an earlier run go before the stored one is checked.
  co_await auth_.revocations().retryNow();
  if (!entry.enter()) co_return;
  const auto validation = co_await auth_.validateStoredSessionOnLaunch();
  if (!entry.enter()) co_return;
  if (validation == account::StoredSessionValidation::cleared)
    transition_->resetDesktopOnboardingAfterSignOut(previousUserId, /*clearSetupCompletion=*/false);
  else if (const auto userId = auth_.userId(); auth_.isSignedIn() && userId && !userId->empty()) {
    breadcrumbs_.mark("runtime.prepare_account_storage.begin");
    accountChanged = co_await transition_->prepareAccountStorageAfterSignIn(*userId);
    if (!entry.enter()) co_return;
    breadcrumbs_.mark("runtime.prepare_account_storage.end", {{"account_changed", accountChanged}});
  }
  settled_ = accountChanged;
  for (auto& settled : std::exchange(whenSettled_, {})) settled(accountChanged);
}

void AccountModule::whenSettled(std::function<void(bool accountChanged)> settled) {
  if (!settled_) {
    whenSettled_.push_back(std::move(settled));
    return;
  }
  main_.post([settled = std::move(settled), changed = *settled_] { settled(changed); });
}

}  // namespace tovix::store
