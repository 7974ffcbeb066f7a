#include "store/account_storage_transition.h"

#include <exception>
#include <utility>

#include "dashboard/setup/setup_journey_persistence.h"
#include "platform/background.h"

namespace tovix::store {

namespace {
using State = dashboard::AccountStorageTransitionState;

template <class Slot, class... Args>
void callIfSet(const Slot& slot, const Args&... args) {
  if (slot) slot(args...);
}

bool isPresent(const std::optional<std::string>& userId) { return userId && !userId->empty(); }

// What a preparation brings back from the background: the account's database
// and what became of the rows recorded while signed out.
struct MovedStorage {
  AccountStorageTransition::Database destination;
  account::AnonymousAccountTransferResult transfer;
};
}  // namespace

AccountStorageTransition::AccountStorageTransition(Dependencies dependencies)
    : deps_(std::move(dependencies)), database_(deps_.database), databaseUserId_(deps_.storage.currentUserId()) {}

AccountStorageTransition::~AccountStorageTransition() {
  if (!preparation_) return;
  for (auto& waiter : preparation_->waiters) waiter.resolve(false);
}

platform::Task<bool> AccountStorageTransition::prepareAccountStorageAfterSignIn(std::string userId) {
  sequence_.check();
  if (preparation_ && preparation_->userId != userId) co_return false;
  if (!preparation_) {
    preparation_ = std::make_unique<Preparation>(Preparation{.userId = userId, .waiters = {}});
    const auto entry = lifetime_.entry();
    platform::spawn(deps_.main, performPreparation(entry, userId), [this, entry](platform::Outcome<bool> outcome) {
      if (entry.enter()) finishPreparation(std::move(outcome));
    });
  }
  platform::Completion<bool> result;
  preparation_->waiters.push_back(result);
  co_return co_await result.wait();
}

platform::Task<bool> AccountStorageTransition::performPreparation(platform::LifetimeGuard::Entry owner,
                                                                  std::string userId) {
  if (!owner.enter()) co_return false;
  setState(State::migrating());
  const bool alreadyBound = database_ && databaseUserId_ == userId;
  std::optional<MovedStorage> moved;
  try {
    moved = co_await platform::runInBackground(
        deps_.background, [entry = backgroundGate_.entry(), &storage = deps_.storage, &clock = deps_.clock,
                           current = database_, currentUserId = databaseUserId_, userId,
                           alreadyBound]() -> std::optional<MovedStorage> {
          // The storage belongs to the store, which may be going away.
          const auto pass = entry.enter();
          if (!pass) return std::nullopt;
          auto destination = alreadyBound ? current : account::AppDatabase::open(storage, userId, clock);
          // A store that could not open its database at creation has no
          // signed-out database at hand either.
          const auto source = currentUserId || !current ? account::AppDatabase::open(storage, std::nullopt, clock)
                                                        : current;
          const auto transfer = destination->transferAnonymousAccountRows(*source);
          return MovedStorage{.destination = std::move(destination), .transfer = transfer};
        });
  } catch (const std::exception& error) {
    if (!owner.enter()) co_return false;
    setState(State::failed(error.what()));
    co_return false;
  }
  if (!owner.enter() || !moved) co_return false;

  if (alreadyBound) {
    if (moved->transfer == account::AnonymousAccountTransferResult::transferred) bindStores();
    callIfSet(deps_.bindings.restoreActiveMascot, std::optional(userId));
  } else {
    moveStoresTo(std::move(moved->destination), userId);
  }
  setState(State::ready());
  co_return !alreadyBound;
}

void AccountStorageTransition::finishPreparation(platform::Outcome<bool> outcome) {
  sequence_.check();
  const auto preparation = std::move(preparation_);
  for (auto& waiter : preparation->waiters) {
    if (outcome.failed()) {
      waiter.fail(outcome.error());
    } else {
      waiter.resolve(outcome.take());
    }
  }
}

bool AccountStorageTransition::rebindAccountStorageForAccountSwitch(const std::optional<std::string>& previousUserId,
                                                                    const std::string& newUserId,
                                                                    bool markSetupComplete) {
  sequence_.check();
  if (state_.kind() == State::Kind::migrating) return false;
  deps_.clearSetupAllowance();
  reconcileOrphanedPendingNotifications(previousUserId);
  setState(State::migrating());
  moveStoresTo(openDatabase(newUserId), newUserId);
  // Before the runtime restarts, so the new user's apps are not held back by setup.
  if (markSetupComplete) deps_.setupRecord.markCompleted(newUserId);
  setState(State::ready());
  deps_.startRuntimeForCurrentSetupGate();
  return true;
}

void AccountStorageTransition::resetDesktopOnboardingAfterSignOut(const std::optional<std::string>& previousUserId,
                                                                  bool clearSetupCompletion) {
  sequence_.check();
  deps_.clearSetupAllowance();
  deps_.setupRecord.resetInstallationCompletion();
  if (isPresent(previousUserId) && clearSetupCompletion) {
    deps_.setupRecord.forgetCompletion(*previousUserId);
    dashboard::SetupJourneyPersistence::clear(*previousUserId, deps_.appDefaults);
  }
  reconcileOrphanedPendingNotifications(previousUserId);
  moveStoresTo(openDatabase(std::nullopt), std::nullopt);
  setState(State());
  deps_.startRuntimeForCurrentSetupGate();
}

AccountStorageTransition::Database AccountStorageTransition::openDatabase(
    const std::optional<std::string>& userId) const {
  try {
    return account::AppDatabase::open(deps_.storage, userId, deps_.clock);
  } catch (const account::AppDatabaseOpenError&) {
    return nullptr;
  }
}

void AccountStorageTransition::bindStores() const {
  callIfSet(deps_.bindings.bindNotifications, database_);
  callIfSet(deps_.bindings.bindTokenLedger, database_);
}

void AccountStorageTransition::moveStoresTo(Database database, const std::optional<std::string>& userId) {
  database_ = std::move(database);
  databaseUserId_ = userId;
  bindStores();
  callIfSet(deps_.bindings.reloadMascots, userId);
  callIfSet(deps_.bindings.reloadSessions, userId);
  callIfSet(deps_.bindings.restoreActiveMascot, userId);
}

void AccountStorageTransition::reconcileOrphanedPendingNotifications(
    const std::optional<std::string>& previousUserId) const {
  if (isPresent(previousUserId)) callIfSet(deps_.bindings.reconcileOrphanedPendingNotifications, *previousUserId);
}

void AccountStorageTransition::setState(State state) {
  if (state == state_) return;
  state_ = std::move(state);
  stateChanged_.emit();
}

}  // namespace tovix::store
