#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/connector_registry.h"
#include "apps/model/app_runtime_context_guard.h"
#include "apps/model/app_runtime_guard_diagnostics.h"
#include "apps/model/tovix_system_app.h"
#include "apps/runtime/app_local_storage.h"
#include "apps/runtime/app_runtime_callbacks.h"
#include "apps/runtime/app_runtime_control_ports.h"
#include "apps/runtime/app_runtime_start_context.h"
#include "apps/runtime/app_runtime_subscriptions.h"
#include "apps/runtime/app_runtime_surface_routing.h"
#include "control/interactions/control_interaction_coordinator.h"
#include "mascot/behavior/mascot_personality_providing.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {
class AnalyticsService;
}

namespace tovix::apps {

enum class AppRuntimeStartResult : std::uint8_t { started, alreadyRunning, paused, unavailable };

// Thrown by prepareStartContext() while the manager is bound to another live bus.
class AppRuntimeManagerError : public std::logic_error {
 public:
  AppRuntimeManagerError() : std::logic_error("alreadyStartedWithDifferentBus") {}
};

// Whether agent events are coming in, for the store's status line.
struct AssistantEventIngestionStatus {
  bool isReceiving = false;
  std::string label;
  bool operator==(const AssistantEventIngestionStatus&) const = default;
};

// Runs the built-in apps: registers them, starts each with a guarded
// capability context and the subscriptions, connector leases and timers its
// manifest asks for, pauses, resumes, activates and stops them, tells them
// of mascot commits and settings changes, and routes surface actions back to
// them. Every call into an app is recorded (AppRuntimeCallbacks), and so is
// every change of an app's run state. Each app keeps its storage for the
// manager's whole life. Main thread only.
class AppRuntimeManager {
 public:
  using RunningApps = AppRuntimeSurfaceRouting::RunningApps;

  struct Arguments {
    platform::Executor& main;
    const platform::Clock& clock;
    // The application-support folder; each app's storage lies under "apps/<id>".
    std::filesystem::path appSupportDir;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    AppRuntimeControlPorts controlPorts;
    // Where apps' interactions go: told first, then awaited until the
    // interaction ends. The coordinator may be null (nothing is awaited).
    std::shared_ptr<control::ControlInteractionCoordinator> interactionCoordinator;
    std::function<void(const control::InteractionSubmission&)> onInteraction;
    // Null: token counts are dropped.
    std::shared_ptr<account::TokenLedger> tokenLedger;
    // The session store's, for the agent apps; all four are required once an
    // agent app uses its sessions.
    std::function<void(const agents::AgentSessionEvent&)> recordSession;
    std::function<std::vector<agents::AgentSessionActivity>(agents::AgentSource)> currentSessionActivity;
    std::function<agents::AgentSessionActivitySubscription(agents::AgentSource, AgentSessionsContext::ActivityHandler)>
        observeSessionActivity;
    std::function<void(const agents::AgentSessionActivitySubscription&)> stopObservingSessionActivity;
    // Null: connector subscriptions and leases are skipped.
    std::shared_ptr<agents::ConnectorRegistry> connectorRegistry;
    mascot::MascotPlacementChannel::Place onPlaceMascot;
    // Whether the mascot supports an input while none is committed.
    std::function<bool(const std::string& inputName)> onMascotSupportsInput;
    mascot::MascotInputArbiter::ReactionPending isMascotReactionPending;
    // Empty: nothing is told.
    std::function<void(const mascot::MascotRequestedInput&, const std::optional<mascot::MascotRuntimeSnapshot>&)>
        onUnsupportedMascotPerformance;
    std::function<bool(const std::string& appId)> isPausedAppId;
    std::function<bool()> isMascotPaused;
    // Empty: SettingsContext::noop() for every app.
    std::function<SettingsContext(const TovixSystemApp&)> settingsContextForApp;
    // Null: the gateway over a presenter that shows nothing.
    std::shared_ptr<AppRuntimeSurfaceRouting> surfaces;
    // Null: the manager keeps its own.
    std::shared_ptr<AppRuntimeGuardDiagnostics> guardDiagnostics;
    diagnostics::AnalyticsService* analytics = nullptr;
  };

  static std::shared_ptr<AppRuntimeManager> make(Arguments arguments);
  ~AppRuntimeManager();
  AppRuntimeManager(const AppRuntimeManager&) = delete;
  AppRuntimeManager& operator=(const AppRuntimeManager&) = delete;

  // Called with the ids of the apps that have mounted surfaces.
  void setOnTovixAppSurfacesChanged(std::function<void(const std::set<std::string>&)> onChanged) {
    onTovixAppSurfacesChanged_ = std::move(onChanged);
  }

  // An app whose id is registered already is ignored.
  void registerApp(std::shared_ptr<TovixSystemApp> app);
  // Binds the manager to `bus` (again) and builds what a start pass shares.
  // Throws AppRuntimeManagerError while bound to another bus that lives.
  AppRuntimeStartContext prepareStartContext(const std::shared_ptr<mascot::EventBus>& bus);
  // Throws TovixAppDiagnosticSet for native surfaces with errors, before
  // anything is installed, and the app's own start error after taking back
  // what it installed.
  AppRuntimeStartResult startRegisteredApp(const std::shared_ptr<TovixSystemApp>& app,
                                           const AppRuntimeStartContext& context);
  void pauseApp(const std::string& id);
  void resumeApp(const std::string& id);
  bool activateApp(const std::string& id);
  // Stops every running app, forgets every registered one and releases the
  // bindings. Storages stay.
  void stop();
  void mascotRuntimeDidCommit(const mascot::MascotRuntimeSnapshot& snapshot);
  bool deliverTovixAppSettingsChanged(const std::string& appId, const std::string& name);
  bool deliverTovixAppSurfaceAction(const TovixSurfaceIdentity& identity, const std::string& action,
                                    const std::optional<agents::AnyCodable>& payload);
  static AssistantEventIngestionStatus assistantEventIngestionStatus(bool hookConnectorActive,
                                                                     std::uint16_t localServerPort,
                                                                     bool codexMonitorRunning);

  // The first running personality provider, while the built-in mascot is committed.
  std::shared_ptr<mascot::MascotPersonalityProviding> activeMascotPersonalityProvider() const;

  const std::vector<std::shared_ptr<TovixSystemApp>>& registeredApps() const { return registeredApps_; }
  const RunningApps& runningApps() const { return runningApps_; }
  const std::shared_ptr<AppRuntimeMascotControl>& mascotControl() const { return mascotControl_; }
  bool isBound() const { return !lastBus_.expired(); }
  const AppRuntimeSubscriptions& subscriptions() const { return subscriptions_; }

 private:
  explicit AppRuntimeManager(Arguments arguments);
  void wireSurfaceRouting();

  std::shared_ptr<TovixSystemApp> runningApp(const std::string& id) const;
  void record(const std::string& appId, const std::string& state, const std::optional<std::string>& reason = {},
              AppRuntimeCallbacks::Outcome outcome = AppRuntimeCallbacks::Outcome::success);
  std::optional<TovixAppSurfaceSource> validatedSurfaceSource(const TovixSystemApp& app) const;
  std::shared_ptr<AppLocalStorage> storage(const std::string& appId);
  // The common core of pause and stop.
  void takeDown(const std::shared_ptr<TovixSystemApp>& app, mascot::EventBus* bus);
  void clearAppControls(const std::string& appId);
  void clearRuntimeBindings(mascot::EventBus* bus);
  std::shared_ptr<AppRuntimeMascotControl> makeMascotControl(const std::shared_ptr<mascot::EventBus>& bus);
  AppRuntimeStartContext makeStartContext(const std::shared_ptr<mascot::EventBus>& bus);
  mascot::MascotAttentionGate attention() const;
  bool supportsInput(const std::string& name) const;
  bool isPersonalityApp(const std::string& appId) const;

  Arguments args_;
  platform::LifetimeGuard lifetime_;
  std::function<void(const std::set<std::string>&)> onTovixAppSurfacesChanged_;
  std::shared_ptr<AppRuntimeSurfaceRouting> surfaces_;
  std::shared_ptr<AppRuntimeCallbacks> callbacks_;
  AppRuntimeContextGuard guard_;
  std::vector<std::shared_ptr<TovixSystemApp>> registeredApps_;
  RunningApps runningApps_;
  std::map<std::string, TovixAppSurfaceContext> runningSurfaceContexts_;
  bool portsActive_ = false;
  std::shared_ptr<AppRuntimeMascotControl> mascotControl_;
  std::optional<mascot::MascotRuntimeSnapshot> committedMascotSnapshot_;
  std::map<std::string, std::shared_ptr<AppLocalStorage>> storages_;
  AppRuntimeSubscriptions subscriptions_;
  std::weak_ptr<mascot::EventBus> lastBus_;
  platform::SequenceChecker sequence_{"AppRuntimeManager"};
};

}  // namespace tovix::apps
