#pragma once

#include <filesystem>
#include <memory>

#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/connector_registry.h"
#include "agents/sessions/session_store.h"
#include "apps/hosting/mascot_overlay_store.h"
#include "apps/hosting/tovix_app_surface_presenter.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "apps/surfaces/tovix_surface_command_registry.h"
#include "apps/hosting/tovix_space_surface_host.h"
#include "apps/hosting/tovix_surface_host_diagnostics.h"
#include "apps/hosting/tovix_surface_command_router.h"
#include "apps/runtime/app_runtime_manager.h"
#include "apps/runtime/gateway_surface_routing.h"
#include "apps/hosting/tovix_surface_coordinator.h"
#include "apps/surface_layout/tovix_surface_decision_store.h"
#include "control/arbitration/haptic_feedback_channel.h"
#include "control/store/notification_store.h"
#include "control/surface/notification_control_composition.h"
#include "diagnostics/analytics_service.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "mascot/behavior/pipeline/mascot_speech_surface.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::store {

// The built-in apps' runtime and what it drives: the mascot's input bus and
// speech bubble, the haptic channel, the apps runtime manager over the
// control layer, the surface layout's coordinator and decision store, the
// surface presenter with its hosts, and the command router that the app
// surface owning Escape reports to. The apps are registered by whoever owns
// them; the overlay connects to the coordinator and the mascot overlay store
// once it is on screen. Main loop only.
class AppsServices {
 public:
  struct Surroundings {
    platform::Executor& main;
    const platform::Clock& clock;
    // The application-support folder; app storage lies under "apps".
    std::filesystem::path appSupportDir;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    control::NotificationStore& notificationStore;
    control::NotificationControlComposition& control;
    agents::SessionStore& sessions;
    std::shared_ptr<account::TokenLedger> tokenLedger;
    std::shared_ptr<agents::ConnectorRegistry> connectors;
    diagnostics::AnalyticsService& analytics;
    // The native views the apps' surfaces may name; outlives the services.
    const apps::TovixNativeSurfaceRegistry& nativeSurfaces;
    // Makes the panels the apps' surfaces show in.
    ui::PanelWindowFactory& panels;
    // The application's defaults; "overlay_show_debug" there shows the surfaces' geometry.
    platform::Defaults& appDefaults;
    // The displays; without any, surfaces are laid out on a 1280 x 800 screen.
    std::function<apps::TovixScreenList()> screens;
    // Whether anything on screen can answer an agent's request; until then
    // each request the apps submit goes back to the agent's own prompt.
    bool answersInteractions = false;
    // Whether the user paused the mascot.
    std::function<bool()> isMascotPaused = [] { return false; };
    // Whether an app counts as paused: the runtime starts no paused app.
    std::function<bool(const std::string& appId)> isPausedAppId = [](const std::string&) { return false; };
    // Each app's own settings.
    std::function<apps::SettingsContext(const apps::TovixSystemApp&)> settingsContextForApp;
    // The surface that takes keyboard commands now, each time it changes.
    apps::TovixSurfaceCommandRouter::RouteSink commandRouteChanged = [](const auto&) {};
  };

  explicit AppsServices(Surroundings surroundings);
  ~AppsServices();
  AppsServices(const AppsServices&) = delete;
  AppsServices& operator=(const AppsServices&) = delete;

  // Binds the bus and starts every registered app that is not running and
  // not paused. Throws when the bus cannot be bound or an app fails to start;
  // the apps after it are then not started.
  void start();
  // Stops every app and forgets them.
  void stop();
  // Activates a running app and gives keyboard focus to its surface that
  // asks for it on open; whether the app was running.
  bool activateApp(const std::string& id);

  apps::AppRuntimeManager& manager() { return *manager_; }
  mascot::EventBus& bus() { return *bus_; }
  apps::TovixSurfaceCoordinator& surfaceCoordinator() { return surfaceCoordinator_; }
  apps::TovixSurfaceDecisionStore& surfaceDecisions() { return surfaceDecisions_; }
  apps::TovixAppSurfacePresenter& surfacePresenter() { return *surfacePresenter_; }
  apps::MascotOverlayStore& mascotOverlay() { return *mascotOverlay_; }
  // Shows the space surfaces through the mascot overlay store in the panel
  // `overlayPanel` names; replaces the panel named before.
  void connectSpaceSurfaceHost(apps::TovixSpaceSurfaceHost::OverlayPanelProvider overlayPanel);
  mascot::MascotSpeechSurface& speechSurface() { return speech_; }
  // Its route sink stays empty until global hotkeys exist.
  apps::TovixSurfaceCommandRouter& commandRouter() { return *commandRouter_; }
  // The host surfaces' command handlers, which the command router consults.
  apps::TovixSurfaceCommandRegistry& commandRegistry() { return *commandRegistry_; }

 private:
  // The registry is empty and the route sink too: they come with the app shell.
  void wireCommandRouter();

  Surroundings surroundings_;
  mascot::MascotSpeechSurface speech_;
  control::HapticFeedbackChannel haptics_;
  std::shared_ptr<mascot::EventBus> bus_;
  apps::TovixSurfaceDecisionStore surfaceDecisions_;
  apps::TovixSurfaceCoordinator surfaceCoordinator_;
  std::shared_ptr<apps::MascotOverlayStore> mascotOverlay_;
  std::shared_ptr<apps::TovixSpaceSurfaceHost> spaceHost_ =
      std::make_shared<apps::TovixSpaceSurfaceHost>(diagnostics::TovixDeveloperTimeline::current());
  apps::TovixSurfaceHostDiagnostics hostDiagnostics_;
  std::shared_ptr<apps::TovixAppSurfacePresenter> surfacePresenter_;
  std::shared_ptr<apps::GatewaySurfaceRouting> surfaceRouting_;
  std::shared_ptr<apps::TovixSurfaceCommandRegistry> commandRegistry_ =
      std::make_shared<apps::TovixSurfaceCommandRegistry>();
  std::unique_ptr<apps::TovixSurfaceCommandRouter> commandRouter_;
  // Goes first, while the surface path it drives is still there.
  std::shared_ptr<apps::AppRuntimeManager> manager_;
  platform::SequenceChecker sequence_{"AppsServices"};
};

}  // namespace tovix::store
