#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/local_storage.h"
#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/connector_registry.h"
#include "agents/sessions/session_store.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "control/store/notification_store.h"
#include "control/surface/notification_control_composition.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "diagnostics/analytics_service.h"
#include "environment/environment_monitor.h"
#include "focus/hotkeys/control_hotkey_router.h"
#include "platform/defaults.h"
#include "store/app_settings.h"
#include "store/app_catalog.h"
#include "store/app_store_environment_input_coordinator.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/apps_services.h"
#include "store/built_in_apps.h"
#include "store/onboarding_starter_selection.h"
#include "store/overlay_seam.h"

namespace tovix::store {

// The built-in apps: their runtime and surfaces, the apps themselves, the
// catalog of how the user shaped them and the starters setup picks, and the
// inputs the runtime's bus takes from the environment and the answers.
class AppsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    // The legacy suite, which the one-time cleanup of the user's own apps empties.
    platform::Defaults& standardDefaults;
    AppSettings& appSettings;
    // Tells the running app that one of its settings changed; filled here.
    std::function<void(const std::string& appId, const std::string& name)>& appSettingChanged;
    // Whether the user paused the mascot.
    std::function<bool()> isMascotPaused;
    diagnostics::AnalyticsService& analytics;
    account::LocalStorage& storage;
    std::shared_ptr<account::TokenLedger> tokenLedger;
    std::function<dashboard::DesktopSetupGate()> setupGate;
    // Forgets the developer apps setup let run; filled here.
    std::function<void()>& clearSetupAllowance;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    agents::SessionStore& sessions;
    std::shared_ptr<agents::ConnectorRegistry> connectors;
    control::NotificationStore& notificationStore;
    control::NotificationControlComposition& control;
    // How the answer being given now reached the program.
    std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin>& responseOrigin;
    // Ends the paused app's agent's sessions and drops their open requests.
    std::function<void(const std::string& pausedAppId)> clearActiveAgentState;
    app::GlobalHotkeyManager& hotkeys;
    focus::ControlHotkeyRouter& hotkeyRouter;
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
  void wireHotkeyCommands(app::GlobalHotkeyManager& hotkeys);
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
