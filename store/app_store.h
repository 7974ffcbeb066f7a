#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/lifetime_guard.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "store/app_store_surroundings.h"

namespace tovix::platform {
class Defaults;
class NotificationCenter;
}  // namespace tovix::platform
namespace tovix::account {
class AuthService;
class LocalStorage;
class TokenLedger;
}  // namespace tovix::account
namespace tovix::agents {
class ClaudeAccountRegistry;
class ConnectorRegistry;
class HookInstallers;
class SessionStore;
class SessionSwitcherStore;
struct UninstallReport;
}  // namespace tovix::agents
namespace tovix::apps {
struct AssistantEventIngestionStatus;
}
namespace tovix::app {
class GlobalHotkeyManager;
}
namespace tovix::control {
class ControlFocusSurface;
class NotificationControlComposition;
class NotificationStore;
}  // namespace tovix::control
namespace tovix::dashboard {
struct DesktopSetupGate;
}
namespace tovix::diagnostics {
class AnalyticsService;
class AppHealthSnapshotStore;
class DiagnosticBreadcrumbs;
struct MascotAnalyticsIdentity;
}  // namespace tovix::diagnostics
namespace tovix::doctor {
class ConnectionDoctor;
class DoctorDebugReport;
class HookDiagnostics;
struct DoctorInstallers;
}  // namespace tovix::doctor
namespace tovix::mascot {
class MascotStore;
}
namespace tovix::overlay {
class OverlayManager;
}
namespace tovix::player {
struct PlayerSurroundings;
}
namespace tovix::server {
class LocalServer;
}

namespace tovix::store {

class AccountStorageTransition;
class ActiveMascotSelection;
class AgentPagesServices;
class AgentPluginInstallers;
class AppCatalog;
class AppSettings;
class AppStoreModules;
class AppsServices;
class DesktopSetupCompletion;
class FocusServices;
class HookHealth;
class MascotMediaServices;
class MascotOverlayControls;
class MascotPause;
class OnboardingStarterSelection;
struct OverlaySeam;

// The central store: the running application without its windows. It owns
// the subsystem modules (store/app_store_modules.cpp lists them), built once
// from the surroundings it is handed, and starts and stops them. The program
// and the end-to-end tests make it alike; they differ only in what they hand
// it.
class AppStore {
 public:
  using Surroundings = AppStoreSurroundings;

  explicit AppStore(Surroundings surroundings);
  ~AppStore();
  AppStore(const AppStore&) = delete;
  AppStore& operator=(const AppStore&) = delete;

  // Starts the modules in order: this run's analytics and crash record, the
  // server, the connectors and the hook re-synchronisation, the control
  // layer, the apps the setup gate lets run, the mascot, the agents' health
  // and, once setup is done, the shortcuts and the editor extension check;
  // then checks the stored session. Runs once: later calls do nothing.
  void start();
  // Stops what start() started, in reverse, and records the run's clean end.
  // Runs once, after start().
  void stop();
  // Between the first start() and the end of the process.
  bool isRunning() const { return isRunning_; }
  // start() has finished.
  bool isReady() const { return isReady_; }
  // Starts the apps the setup gate allows now that are not running, and
  // retries the connectors their apps demand. Nothing before start().
  void startRuntimeForCurrentSetupGate();

  // The subsystems, for whatever is built over them.
  AppStoreModules& modules() { return *modules_; }
  // What the store asks of the mascot's overlay; the overlay fills it.
  OverlaySeam& overlaySeam();

  server::LocalServer& server();
  // The program's notifications; the desktop shell posts the application's
  // activations and its termination here.
  platform::NotificationCenter& notifications();
  platform::Defaults& appDefaults();
  // The legacy suite the one-time cleanup empties.
  platform::Defaults& standardDefaults();
  account::LocalStorage& storage();
  std::optional<std::string> webServiceOrigin() const;
  agents::ConnectorRegistry& connectors();
  agents::SessionStore& sessions();
  const agents::SessionStore& sessions() const;
  agents::ClaudeAccountRegistry& claudeAccounts();
  account::TokenLedger& tokenLedger();
  doctor::HookDiagnostics& hookDiagnostics();
  diagnostics::AnalyticsService& analytics();
  diagnostics::DiagnosticBreadcrumbs& breadcrumbs();
  FocusServices& focus();
  // Over the account's database, or an in-memory one for this run when it
  // could not be opened.
  control::NotificationStore& notificationStore();
  control::NotificationControlComposition& control();
  AppsServices& apps();
  diagnostics::AppHealthSnapshotStore& appHealth();
  // The global shortcuts.
  app::GlobalHotkeyManager& hotkeyManager();
  // The session switcher beside the mascot.
  agents::SessionSwitcherStore& sessionSwitcherStore();
  // The signed-in account, restored from the last run.
  account::AuthService& auth();
  MascotPause& mascotPause();
  // The values of the apps' declared settings.
  AppSettings& appSettings();
  // Whether setup still holds the signed-in user back.
  dashboard::DesktopSetupGate desktopSetupGate() const;
  std::int64_t desktopSetupCompletedVersion(const std::optional<std::string>& userId) const;
  // An app counts as paused when the user paused it, and a setup agent's app
  // while setup is required, unless setup lets it run to test its connection.
  bool isPaused(const std::string& appId) const;
  // The built-in apps as the user shaped them: paused, taken out, in the menu.
  AppCatalog& catalog();
  // The installed mascots of the signed-in account.
  mascot::MascotStore& mascots();
  // The mascot's clips, sounds and images on disk, its saved deliveries and
  // the requests for fresh ones.
  MascotMediaServices& mascotMedia();
  // What the mascot's players are made with; lives as long as the store.
  const player::PlayerSurroundings& playerSurroundings() const;
  // Which of them is active, and who it is for the mascot's inputs.
  ActiveMascotSelection& activeMascot();
  // Moves the stores between the signed-out storage and an account's.
  AccountStorageTransition& accountStorage();
  // Records a finished setup once the account's storage is ready.
  DesktopSetupCompletion& setupCompletion();
  // The apps the setup flow starts the user with.
  OnboardingStarterSelection& starterSelection();
  // A focus surface over the control layer, built for one use.
  control::ControlFocusSurface controlFocusSurface();
  // Tells the focus surface whether the dashboard shows; the hotkey manager
  // brings it forward or sends it away.
  void setDashboardFocus(std::function<bool()> isVisible);
  // Whether agent events come in, and how, for the status line.
  apps::AssistantEventIngestionStatus assistantEventIngestionStatus() const;
  // How the answer being given now reached the program (a click on a panel,
  // a shortcut); set only for the length of the call that answers.
  std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin>& currentResponseOrigin();
  // The user had apps of their own, which no longer run: they are to be told.
  bool customAppsNoticeDue() const;
  void setCustomAppsNoticeDue(bool due);
  // Runs `settled` on the main loop once the launch's check of the stored
  // session has ended (on a later turn when it has), with whether the
  // account's storage was moved in.
  void whenAccountSettled(std::function<void(bool accountChanged)> settled);
  // What this launch's hook steps failed to do.
  HookHealth& hookHealth();
  // A connection doctor over the running server, made afresh for each look.
  std::shared_ptr<doctor::ConnectionDoctor> newConnectionDoctor();
  // What a connection doctor uses of this program's installers.
  doctor::DoctorInstallers doctorInstallers() const;
  // The debug report of `doctor`, which it must not outlive.
  doctor::DoctorDebugReport makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const;
  // Every install, re-sync and removal of the agents' hooks goes through these.
  agents::HookInstallers& hookInstallers();
  // The Hermes and OpenCode plug-ins' installers and the tool version probe.
  AgentPluginInstallers& pluginInstallers();
  // The controllers behind the agents' pages.
  AgentPagesServices& agentPages();
  // Takes Tovix out of the agents and off this machine on the background
  // queue; then, on the main loop, hands `finished` the report, stops, removes
  // what stopping wrote and calls `quit`. Call once.
  void uninstall(std::function<void(const agents::UninstallReport&)> finished, std::function<void()> quit);

  // Refuses entry once the store is gone: whoever holds the store by
  // reference in a callback that may outlive it enters by this first.
  platform::LifetimeGuard::Entry lifetimeEntry() const { return lifetime_.entry(); }
  // The analytics identity of the active mascot when `config` is its
  // configuration (the same name); none otherwise.
  std::optional<diagnostics::MascotAnalyticsIdentity> persistentMascotAnalyticsIdentity(
      const nlohmann::json& config) const;
  // The mascot finished the held reactions of these requests.
  void mascotReactionsFinished(const std::set<std::string>& requestIds);
  // Showing, hiding, pausing and choosing the desktop mascot. No owned-mascot
  // library exists yet, so its refresh, owner check and installs do nothing.
  MascotOverlayControls& overlayControls();
  // Hides the overlay when it is on, shows it otherwise; `source` is for analytics.
  void toggleMascotOverlay(overlay::OverlayManager& overlay, const std::string& source);
  // Until the start-up sequence decides which mascot it shows, a chosen
  // mascot is only remembered.
  bool startupMascotResolved() const;
  void setStartupMascotResolved(bool resolved);

 private:
  Surroundings surroundings_;
  std::unique_ptr<AppStoreModules> modules_;
  // Set by the first start and never cleared: the store runs once.
  bool isRunning_ = false;
  bool isReady_ = false;
  bool stopped_ = false;
  // Work queued on the main loop runs only while this is open.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
