#pragma once

#include <functional>
#include <memory>

#include "store/account_module.h"
#include "store/app_store_lifecycle_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/focus_services.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"

namespace tovix::store {

// What the store does as the desktop's applications come and go: once setup
// allows, the global shortcuts and the editor extension's check start; an
// application coming forward re-checks the sessions; the program's end
// stops the store.
class LifecycleModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    SettingsModule& settings;
    AccountModule& account;
    SessionsModule& sessions;
    FocusServices& focus;
    ShortcutsModule& shortcuts;
    // Stops the whole store.
    std::function<void()> stopStore;
  };

  explicit LifecycleModule(const Dependencies& dependencies);

  void start() override;
  void stop() override;

 private:
  AccountModule& account_;
  SessionsModule& sessions_;
  FocusServices& focus_;
  ShortcutsModule& shortcuts_;
  std::function<void()> stopStore_;
  std::shared_ptr<AppStoreLifecycleCoordinator> lifecycle_;
};

}  // namespace tovix::store
