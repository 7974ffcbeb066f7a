#include "store/lifecycle_module.h"

namespace tovix::store {

LifecycleModule::LifecycleModule(const Dependencies& dependencies)
    : deps_(dependencies),
      lifecycle_(AppStoreLifecycleCoordinator::make({.workspaceNotifications = dependencies.notifications,
                                                     .appNotifications = dependencies.notifications,
                                                     .mainLoop = dependencies.surroundings.main,
                                                     .clock = dependencies.surroundings.clock})) {}

void LifecycleModule::start() {
  auto& hotkeys = deps_.hotkeys;
  if (!deps_.setupGate().requiresSetup()) {
    hotkeys.start();
    deps_.ideExtensions.refresh(focus::IDEExtensionStatusStore::RefreshReason::startup, /*force=*/true,
                                /*syncRuntimeGate=*/true, /*upgradeIfInstalled=*/true);
  }
  lifecycle_->installForegroundReconcileObserver(
      {.reconcileSessions = deps_.reconcileSessions,
       .isHotkeyActive = [&hotkeys] { return hotkeys.isActive(); },
       .canStartForeground = [setupGate = deps_.setupGate] { return !setupGate().requiresSetup(); },
       .startForeground = [&hotkeys] { hotkeys.start(); }});
  lifecycle_->installTerminationObserver(deps_.stopStore);
}

void LifecycleModule::stop() { lifecycle_->removeObservers(); }

}  // namespace tovix::store
