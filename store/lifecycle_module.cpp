#include "store/lifecycle_module.h"

#include "dashboard/setup/desktop_setup_gate.h"

namespace tovix::store {

LifecycleModule::LifecycleModule(const Dependencies& dependencies)
    : account_(dependencies.account),
      sessions_(dependencies.sessions),
      focus_(dependencies.focus),
      shortcuts_(dependencies.shortcuts),
      stopStore_(dependencies.stopStore),
      lifecycle_(AppStoreLifecycleCoordinator::make({.workspaceNotifications = dependencies.settings.notifications(),
                                                     .appNotifications = dependencies.settings.notifications(),
                                                     .mainLoop = dependencies.surroundings.main,
                                                     .clock = dependencies.surroundings.clock})) {}

void LifecycleModule::start() {
  auto& hotkeys = shortcuts_.hotkeyManager();
  if (!account_.desktopSetupGate().requiresSetup()) {
    hotkeys.start();
    focus_.ideExtensions().refresh(focus::IDEExtensionStatusStore::RefreshReason::startup, /*force=*/true,
                                   /*syncRuntimeGate=*/true, /*upgradeIfInstalled=*/true);
  }
  lifecycle_->installForegroundReconcileObserver(
      {.reconcileSessions = [&sessions = sessions_] { sessions.reconcileIfNeeded(); },
       .isHotkeyActive = [&hotkeys] { return hotkeys.isActive(); },
       .canStartForeground = [&account = account_] { return !account.desktopSetupGate().requiresSetup(); },
       .startForeground = [&hotkeys] { hotkeys.start(); }});
  lifecycle_->installTerminationObserver(stopStore_);
}

void LifecycleModule::stop() { lifecycle_->removeObservers(); }

}  // namespace tovix::store
