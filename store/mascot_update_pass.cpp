#include "store/mascot_update_pass.h"

#include "platform/log.h"

namespace tovix::store {

// Ends the protected operation however the pass leaves, a failed fetch included.
class MascotUpdatePass::ProtectedOperation {
 public:
  explicit ProtectedOperation(const Dependencies& deps) : deps_(deps) { deps_.beginProtectedOperation(); }
  ~ProtectedOperation() { deps_.endProtectedOperation(); }
  ProtectedOperation(const ProtectedOperation&) = delete;
  ProtectedOperation& operator=(const ProtectedOperation&) = delete;

 private:
  const Dependencies& deps_;
};

platform::Task<void> MascotUpdatePass::refreshMascotUpdates() {
  sequence_.check();
  const auto stillCurrent = deps_.authenticatedContext();
  if (!stillCurrent) co_return;
  const ProtectedOperation operation(deps_);
  auto marketplaceUpdates = co_await deps_.syncMarketplacePurchases();
  auto releases = co_await deps_.checkMarketplaceUpdates();
  const auto ownerUpdates = co_await deps_.checkOwnerMascotUpdates();
  if (!(*stillCurrent)()) co_return;

  deps_.syncActiveMascotIdentity();
  marketplaceUpdates.insert(marketplaceUpdates.end(), std::make_move_iterator(releases.begin()),
                            std::make_move_iterator(releases.end()));
  deps_.updates.applyMarketplaceMascotUpdates(marketplaceUpdates);
  deps_.updates.applyOwnerMascotUpdates(ownerUpdates);
  deps_.reconcileActiveMascotAfterLibrarySync(!deps_.isDesktopSetupRequired());
}

platform::Task<void> MascotUpdatePass::applyOwnerMascotUpdatesNow() {
  sequence_.check();
  const auto stillCurrent = deps_.authenticatedContext();
  if (!stillCurrent) co_return;
  const ProtectedOperation operation(deps_);
  const auto updates = co_await deps_.checkOwnerMascotUpdates();
  if (!(*stillCurrent)()) co_return;

  deps_.updates.applyOwnerMascotUpdates(updates);
  if (updates.empty()) co_return;
  deps_.syncActiveMascotIdentity();
  co_await deps_.synchronizeInstalledMascotInventory();
}

platform::Task<void> MascotUpdatePass::refreshMascotNames() {
  sequence_.check();
  if (isRefreshingMascotNames_) co_return;
  const auto stillCurrent = deps_.authenticatedContext();
  if (!stillCurrent) co_return;

  std::vector<mascot::SavedMascot> candidates;
  for (const auto& saved : deps_.installedMascots()) {
    if (saved.resourceKind == mascot::SavedMascotResourceKind::mascot && saved.resourceId &&
        !saved.resourceId->empty()) {
      candidates.push_back(saved);
    }
  }
  if (candidates.empty()) co_return;

  setRefreshingMascotNames(true);
  std::vector<std::string> resourceIds;
  for (const auto& candidate : candidates) resourceIds.push_back(*candidate.resourceId);
  std::map<std::string, std::string> names;
  try {
    names = co_await deps_.lookUpMascotNames(std::move(resourceIds));
  } catch (const std::exception& error) {
    platform::outputLine(std::string("[MascotStore] name refresh failed: ") + error.what());
    setRefreshingMascotNames(false);
    co_return;
  }

  if ((*stillCurrent)()) {
    for (const auto& candidate : candidates) {
      const auto name = names.find(*candidate.resourceId);
      if (name == names.end()) continue;
      const auto installed = std::ranges::find(deps_.installedMascots(), candidate.id, &mascot::SavedMascot::id);
      // A name given here while the lookup ran wins over the web editor's.
      if (installed == deps_.installedMascots().end() || installed->name != candidate.name) continue;
      if (deps_.updateOwnerMascotName(*candidate.resourceId, name->second)) deps_.syncActiveMascotIdentity();
    }
  }
  setRefreshingMascotNames(false);
}

void MascotUpdatePass::setRefreshingMascotNames(bool refreshing) {
  sequence_.check();
  if (isRefreshingMascotNames_ == refreshing) return;
  isRefreshingMascotNames_ = refreshing;
  changed_.emit();
}

std::vector<platform::TimerHandle> MascotUpdatePass::schedulePeriodicRefresh(platform::Executor& loop) {
  sequence_.check();
  auto pass = [this, &loop] { platform::spawn(loop, refreshMascotUpdates()); };
  return {loop.postAfter(kFirstPassDelaySeconds, pass), loop.repeat(kPassIntervalSeconds, pass)};
}

}  // namespace tovix::store
