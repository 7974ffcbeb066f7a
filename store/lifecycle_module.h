#pragma once

#include <functional>
#include <memory>

#include "app/hotkeys/global_hotkey_manager.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "focus/ide_extension_status_store.h"
#include "platform/notification_center.h"
#include "store/app_store_lifecycle_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"

namespace tovix::store {

// What the store does as the desktop's applications come and go: once setup
// allows, the global shortcuts and the editor extension's check start; an
// application coming forward re-checks the sessions; the program's end
// stops the store.
class LifecycleModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::NotificationCenter& notifications;
    std::function<dashboard::DesktopSetupGate()> setupGate;
    // Ends the sessions whose agent is gone, when it is time to look.
    std::function<void()> reconcileSessions;
    focus::IDEExtensionStatusStore& ideExtensions;
    app::GlobalHotkeyManager& hotkeys;
    // Stops the whole store.
    std::function<void()> stopStore;
  };

  explicit LifecycleModule(const Dependencies& dependencies);

  void start() override;
  void stop() override;

 private:
  Dependencies deps_;
  std::shared_ptr<AppStoreLifecycleCoordinator> lifecycle_;
};

}  // namespace tovix::store
