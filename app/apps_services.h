#pragma once

#include <filesystem>
#include <memory>

#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/connector_registry.h"
#include "agents/sessions/session_store.h"
#include "apps/runtime/app_runtime_manager.h"
#include "apps/surface_layout/tovix_surface_coordinator.h"
#include "apps/surface_layout/tovix_surface_decision_store.h"
#include "control/arbitration/haptic_feedback_channel.h"
#include "control/store/notification_store.h"
#include "control/surface/notification_control_composition.h"
#include "diagnostics/analytics_service.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "mascot/behavior/pipeline/mascot_speech_surface.h"
#include "platform/clock.h"
#include "platform/executor.h"

namespace tovix::app {

// The built-in apps' runtime and what it drives: the mascot's input bus and
// speech bubble, the haptic channel, the apps runtime manager over the
// control layer, and the surface layout's coordinator and decision store.
// The apps are registered by whoever owns them; the overlay connects to the
// coordinator once it is on screen. Main loop only.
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
    // The native views the apps' surfaces may name.
    std::set<std::string> nativeViewIds;
    // Whether anything on screen can answer an agent's request; until then
    // each request the apps submit goes back to the agent's own prompt.
    bool answersInteractions = false;
  };

  explicit AppsServices(Surroundings surroundings);
  ~AppsServices();
  AppsServices(const AppsServices&) = delete;
  AppsServices& operator=(const AppsServices&) = delete;

  // Binds the bus and starts every registered app that is not running,
  // stopping at the first that fails.
  void start();
  // Stops every app and forgets them.
  void stop();

  apps::AppRuntimeManager& manager() { return *manager_; }
  mascot::EventBus& bus() { return *bus_; }
  apps::TovixSurfaceCoordinator& surfaceCoordinator() { return surfaceCoordinator_; }
  apps::TovixSurfaceDecisionStore& surfaceDecisions() { return surfaceDecisions_; }

 private:
  Surroundings surroundings_;
  mascot::MascotSpeechSurface speech_;
  control::HapticFeedbackChannel haptics_;
  std::shared_ptr<mascot::EventBus> bus_;
  std::shared_ptr<apps::AppRuntimeManager> manager_;
  apps::TovixSurfaceDecisionStore surfaceDecisions_;
  apps::TovixSurfaceCoordinator surfaceCoordinator_;
};

}  // namespace tovix::app
