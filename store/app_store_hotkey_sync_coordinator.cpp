#include "store/app_store_hotkey_sync_coordinator.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tovix::store {

std::shared_ptr<AppStoreHotkeySyncCoordinator> AppStoreHotkeySyncCoordinator::make(Dependencies dependencies) {
  return std::shared_ptr<AppStoreHotkeySyncCoordinator>(new AppStoreHotkeySyncCoordinator(std::move(dependencies)));
}

void AppStoreHotkeySyncCoordinator::install() {
  sequence_.check();
  if (installed_) return;
  installed_ = true;
  dependencies_.router.wire();

  const auto entry = lifetime_.entry();
  dependencies_.sessionPhasesChanged = [this, entry] {
    if (entry.enter()) schedulePhasesHandling();
  };
  auto& events = dependencies_.lifecycleEvents;
  visibleContentToken_ = events.addVisibleContentChangedHandler([this, entry] {
    if (entry.enter()) dependencies_.callbacks.surfaceParticipantsChanged();
  });
  toastVisibilityToken_ = events.addToastVisibilityChangedHandler([this, entry] {
    if (!entry.enter()) return;
    dependencies_.callbacks.repositionForToast();
    dependencies_.callbacks.surfaceParticipantsChanged();
  });
  const auto count =
      std::min<std::size_t>(dependencies_.activeSessionCount(), std::numeric_limits<std::int32_t>::max());
  dependencies_.setHotkeyActiveSessionCount(static_cast<std::int32_t>(count));
}

void AppStoreHotkeySyncCoordinator::stop() {
  sequence_.check();
  dependencies_.sessionPhasesChanged = nullptr;
  for (auto* token : {&visibleContentToken_, &toastVisibilityToken_}) {
    if (*token) dependencies_.lifecycleEvents.remove(**token);
    token->reset();
  }
  installed_ = false;
  phasesPending_ = false;
}

void AppStoreHotkeySyncCoordinator::schedulePhasesHandling() {
  if (std::exchange(phasesPending_, true)) return;
  dependencies_.main.post([this, entry = lifetime_.entry()] {
    if (!entry.enter() || !std::exchange(phasesPending_, false)) return;
    handleSessionPhasesChanged();
  });
}

void AppStoreHotkeySyncCoordinator::handleSessionPhasesChanged() {
  if (auto* surface = dependencies_.mascotRuntimeSurface()) surface->updateAutoHide(surface->isAnySessionWorking());
  dependencies_.router.handleSessionPhasesChanged();
}

}  // namespace tovix::store
