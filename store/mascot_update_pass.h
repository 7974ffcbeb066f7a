#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mascot/store/marketplace_mascot_update.h"
#include "mascot/store/owner_mascot_update.h"
#include "mascot/store/saved_mascot.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"
#include "store/mascot_updates.h"

namespace tovix::store {

// Fetches what changed of the installed mascots for the signed-in account and
// hands the results to MascotUpdates, unless the account changed while the
// requests were out. Main thread only; the owner must outlive its tasks.
class MascotUpdatePass {
 public:
  static constexpr double kFirstPassDelaySeconds = 3;
  static constexpr double kPassIntervalSeconds = 1800;

  // Tells whether the account a pass began for is still the signed-in one
  // (same user, credential, device and session).
  using StillCurrent = std::function<bool()>;

  struct Dependencies {
    MascotUpdates& updates;
    // None when signed out.
    std::function<std::optional<StillCurrent>()> authenticatedContext;
    // Holds back sign-out and account switching until ended.
    std::function<void()> beginProtectedOperation;
    std::function<void()> endProtectedOperation;
    // The mascot store's fetches; each gives the updates it already wrote to the library.
    std::function<platform::Task<std::vector<mascot::MarketplaceMascotUpdate>>()> syncMarketplacePurchases;
    std::function<platform::Task<std::vector<mascot::MarketplaceMascotUpdate>>()> checkMarketplaceUpdates;
    std::function<platform::Task<std::vector<mascot::OwnerMascotUpdate>>()> checkOwnerMascotUpdates;
    // Matches the active mascot to what the overlay shows.
    std::function<void()> syncActiveMascotIdentity;
    std::function<bool()> isDesktopSetupRequired;
    std::function<void(bool activateIfNeeded)> reconcileActiveMascotAfterLibrarySync;
    // Reports the installed mascots to the web service.
    std::function<platform::Task<void>()> synchronizeInstalledMascotInventory;
    std::function<const std::vector<mascot::SavedMascot>&()> installedMascots;
    // Current names by resource id; throws std::exception when the lookup fails.
    std::function<platform::Task<std::map<std::string, std::string>>(std::vector<std::string> resourceIds)>
        lookUpMascotNames;
    // True when the stored name changed.
    std::function<bool(const std::string& resourceId, const std::string& name)> updateOwnerMascotName;
  };

  explicit MascotUpdatePass(Dependencies dependencies) : deps_(std::move(dependencies)) {}
  MascotUpdatePass(const MascotUpdatePass&) = delete;
  MascotUpdatePass& operator=(const MascotUpdatePass&) = delete;

  // Purchases, marketplace releases and owner mascots, in that order.
  platform::Task<void> refreshMascotUpdates();
  // The owner mascots only, when a page asks for them.
  platform::Task<void> applyOwnerMascotUpdatesNow();
  // Takes the web editor's current names for owner mascots not renamed here meanwhile.
  platform::Task<void> refreshMascotNames();
  bool isRefreshingMascotNames() const { return isRefreshingMascotNames_; }
  // Fires when isRefreshingMascotNames changes.
  platform::Signal<>& changed() { return changed_; }

  // Runs a pass on `loop` shortly after now and then periodically, until the
  // returned timers are cancelled.
  std::vector<platform::TimerHandle> schedulePeriodicRefresh(platform::Executor& loop);

 private:
  class ProtectedOperation;

  void setRefreshingMascotNames(bool refreshing);

  Dependencies deps_;
  bool isRefreshingMascotNames_ = false;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotUpdatePass"};
};

}  // namespace tovix::store
