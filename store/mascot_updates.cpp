#include "store/mascot_updates.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::store {

namespace {

std::string completionDetail(bool onScreen, bool hadEarlierVersion) {
  if (onScreen) {
    return hadEarlierVersion ? "The new reaction is installed and active." : "It is installed and active on your Mac.";
  }
  return hadEarlierVersion ? "The new reaction is installed in your mascot library."
                           : "It is installed in your mascot library.";
}

// The last element that matches, as the newest of several updates of one mascot.
template <typename Update, typename Predicate>
const Update* lastMatch(const std::vector<Update>& updates, Predicate predicate) {
  const auto found = std::find_if(updates.rbegin(), updates.rend(), predicate);
  return found == updates.rend() ? nullptr : &*found;
}

}  // namespace

MascotUpdates::MascotUpdates(Dependencies dependencies)
    : deps_(std::move(dependencies)),
      announcements_(deps_.standardDefaults),
      coordinator_(announcements_.loadPending()) {}

void MascotUpdates::show(const nlohmann::json& config, const std::string& reason,
                         const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity) {
  if (!deps_.overlay.isEnabled()) return;
  if (deps_.overlay.isActive()) {
    deps_.overlay.showWithConfig(config, reason, runtimeIdentity);
  } else {
    deps_.overlay.updatePersistentConfig(config);
  }
}

void MascotUpdates::applyOwnerMascotUpdates(const std::vector<mascot::OwnerMascotUpdate>& updates) {
  sequence_.check();
  if (updates.empty()) return;
  const auto activeId = deps_.activeMascotId();
  const auto* activeUpdate =
      activeId ? lastMatch(updates, [&](const auto& update) { return update.runtime.mascotId == *activeId; })
               : nullptr;
  for (const auto& update : updates) {
    if (!update.didRuntimeChange) continue;
    const bool onScreen = activeId && update.runtime.mascotId == *activeId && deps_.overlay.isEnabled() &&
                          deps_.overlay.isActive();
    registerCanvasCompletion(update, onScreen, onScreen);
  }
  if (activeUpdate) show(activeUpdate->config, kOwnerUpdateReason, activeUpdate->runtime);
}

void MascotUpdates::applyMarketplaceMascotUpdates(const std::vector<mascot::MarketplaceMascotUpdate>& updates) {
  sequence_.check();
  const mascot::MarketplaceMascotUpdate* target = nullptr;
  if (const auto activeId = deps_.activeMascotId()) {
    target = lastMatch(updates, [&](const auto& update) { return update.mascotId == *activeId; });
  } else if (const auto shown = deps_.overlay.currentConfig()) {
    const auto shownName = shown->value("name", std::string());
    target = lastMatch(updates, [&](const auto& update) {
      return update.name == shownName || update.config.value("name", std::string()) == shownName;
    });
  }
  if (!target) return;
  deps_.setActiveMascotId(target->mascotId);
  show(target->config, kMarketplaceUpdateReason, std::nullopt);
}

mascot::MascotActivationCompletion MascotUpdates::registerCanvasCompletion(const mascot::OwnerMascotUpdate& update,
                                                                           bool isActiveOnScreen,
                                                                           bool awaitingRuntimeCommit) {
  sequence_.check();
  const mascot::MascotActivationCompletion completion{
      update.runtime, update.name, completionDetail(isActiveOnScreen, update.previousVersion.has_value()),
      update.performanceInput, isActiveOnScreen};
  if (announcements_.hasAnnounced(completion)) return completion;

  const auto pendingBefore = coordinator_.pending.size();
  if (const auto ready = coordinator_.enqueue(completion, awaitingRuntimeCommit)) {
    presentCanvasCompletion(*ready);
  } else {
    platform::consoleLine("canvas completion waiting for runtime mascot=" + completion.name +
                          " version=" + std::to_string(completion.runtime.resourceVersionNumber) +
                          " content_hash=" + completion.runtime.runtimeContentHash);
  }
  announcements_.persistPending(coordinator_);
  if (coordinator_.pending.size() != pendingBefore) changed_.emit();
  return completion;
}

void MascotUpdates::persistentMascotRuntimeDidCommit(const mascot::MascotRuntimeVersionIdentity& runtimeIdentity) {
  sequence_.check();
  const auto released = coordinator_.runtimeDidCommit(runtimeIdentity);
  announcements_.persistPending(coordinator_);
  if (!released.empty()) changed_.emit();
  for (const auto& completion : released) presentCanvasCompletion(completion);
}

void MascotUpdates::presentCanvasCompletion(const mascot::MascotActivationCompletion& completion) {
  if (announcements_.hasAnnounced(completion)) return;
  announcements_.markAnnounced(completion);
  deps_.presentReadyTicket(completion);
  const bool showcases = completion.performanceInput && completion.shouldShowcase;
  const bool requested = showcases && deps_.requestShowcasePerformance(*completion.performanceInput);
  platform::consoleLine("canvas completion announced mascot=" + completion.name +
                        " version=" + std::to_string(completion.runtime.resourceVersionNumber) +
                        " showcase_input=" + (showcases ? *completion.performanceInput : std::string("none")) +
                        " performance_requested=" + (requested ? "true" : "false"));
}


}  // namespace tovix::store
