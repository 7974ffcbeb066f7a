#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/hosting/tovix_native_surface_registry.h"
#include "environment/environment_monitor.h"
#include "store/account_module.h"
#include "store/app_catalog.h"
#include "store/app_store_environment_input_coordinator.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/apps_services.h"
#include "store/built_in_apps.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/intake_module.h"
#include "store/onboarding_starter_selection.h"
#include "store/overlay_seam.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"

namespace tovix::store {

// The built-in apps: their runtime and surfaces, the apps themselves, the
// catalog of how the user shaped them and the starters setup picks, and the
// inputs the runtime's bus takes from the environment and the answers.
class AppsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    SettingsModule& settings;
    DiagnosticsModule& diagnostics;
    AccountModule& account;
    SessionsModule& sessions;
    IntakeModule& intake;
    ControlModule& control;
    ShortcutsModule& shortcuts;
    OverlaySeam& overlay;
    // The store's own step once the setup gate may have opened.
    std::function<void()> startRuntimeForCurrentSetupGate;
  };

  explicit AppsModule(const Dependencies& dependencies);
  ~AppsModule() override;

  // Starts the environment's inputs and the apps the setup gate lets run;
  // an app that fails to start is logged and the rest of the launch goes on.
  void start() override;
  void stop() override;
  // Starts the registered apps the setup gate allows that are not running.
  void startApps();

  AppsServices& services() { return *services_; }
  BuiltInApps& builtIns() { return *builtIns_; }
  AppCatalog& catalog() { return *catalog_; }
  OnboardingStarterSelection& starterSelection() { return *starterSelection_; }
  // The user had apps of their own, which no longer run: they are to be told.
  bool customAppsNoticeDue() const { return customAppsNoticeDue_; }
  void setCustomAppsNoticeDue(bool due) { customAppsNoticeDue_ = due; }

 private:
  void createServices(const Dependencies& dependencies);
  void createCatalog(const Dependencies& dependencies);
  void createBuiltIns(const Dependencies& dependencies);
  void createInputs(const Dependencies& dependencies);
  // Sends the surface commands the global shortcuts recognise to the surface
  // that takes them, and pointer presses and stray keys to the presenter.
  void wireHotkeyCommands(ShortcutsModule& shortcuts);
  // Drops what apps of the user's own left in the defaults, once.
  void runNativeAppsOnlyMigration(const Dependencies& dependencies);

  // The native views app surfaces can show, filled before the apps start.
  apps::TovixNativeSurfaceRegistry nativeSurfaces_;
  std::unique_ptr<AppsServices> services_;
  std::unique_ptr<AppCatalog> catalog_;
  std::unique_ptr<OnboardingStarterSelection> starterSelection_;
  std::unique_ptr<BuiltInApps> builtIns_;
  std::shared_ptr<AppStoreInteractionAnalyticsCoordinator> interactionAnalytics_;
  // No environment observer exists on this platform yet: the monitor reports nothing.
  std::shared_ptr<environment::EnvironmentMonitor> environmentMonitor_ = environment::EnvironmentMonitor::make({});
  std::shared_ptr<AppStoreEnvironmentInputCoordinator> environmentInput_;
  bool customAppsNoticeDue_ = false;
};

}  // namespace tovix::store
