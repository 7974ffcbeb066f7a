#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/app_database.h"
#include "account/auth_service.h"
#include "account/desktop_credential_store.h"
#include "account/local_storage.h"
#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/claude_code_source.h"
#include "agents/connectors/codex_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/connectors/cursor_source.h"
#include "agents/connectors/grok_build_source.h"
#include "agents/connectors/hermes_source.h"
#include "agents/connectors/kimi_code_source.h"
#include "agents/connectors/open_code_source.h"
#include "agents/installers/hook_installers.h"
#include "dashboard/agent_pages/agent_pages_store.h"
#include "agents/installers/uninstaller.h"
#include "agents/sessions/agent_session_reconciler.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/sessions_file.h"
#include "store/agent_pages_services.h"
#include "store/agent_plugin_installers.h"
#include "store/apps_services.h"
#include "store/built_in_apps.h"
#include "store/claude_accounts_snapshot.h"
#include "store/focus_services.h"
#include "store/hook_health.h"
#include "control/interactions/plan_file_loader.h"
#include "control/store/notification_store.h"
#include "control/surface/notification_control_composition.h"
#include "diagnostics/analytics_app_health_recorder.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/app_health_snapshot_store.h"
#include "diagnostics/analytics_sink.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "diagnostics/traffic_capture.h"
#include "focus/window_list.h"
#include "doctor/connection_doctor.h"
#include "doctor/doctor_debug_report.h"
#include "doctor/doctor_server.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "dashboard/doctor_view/connection_doctor_view.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/notification_center.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/secret_store.h"
#include "platform/serial_executor.h"
#include "platform/serial_queue.h"
#include "platform/system_wake_observer.h"
#include "server/http_token.h"
#include "server/listener.h"
#include "server/local_hook_router.h"
#include "server/local_server.h"
#include "server/runtime_port_files.h"
#include "mascot/store/mascot_store.h"
#include "store/active_mascot_selection.h"
#include "store/account_storage_transition.h"
#include "store/app_catalog.h"
#include "environment/environment_monitor.h"
#include "store/app_store_environment_input_coordinator.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "app/hotkeys/us_keyboard_layout.h"
#include "control/surface/control_focus_surface.h"
#include "store/app_store_hotkey_sync_coordinator.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "focus/hotkeys/control_hotkey_router.h"
#include "store/app_store_lifecycle_coordinator.h"
#include "store/app_settings.h"
#include "store/desktop_setup_completion.h"
#include "store/desktop_setup_record.h"
#include "store/onboarding_starter_selection.h"
#include "store/mascot_overlay_controls.h"
#include "store/mascot_media_services.h"
#include "store/mascot_pause.h"
#include "platform/sound_player.h"
#include "player/player_surroundings.h"

namespace tovix::store {

// The central store: the running application without its windows. It builds
// every subsystem once, from the surroundings it is handed, wires them
// together, and starts and stops them. The program and the end-to-end tests
// make it alike; they differ only in what they hand it.
class AppStore : public agents::AgentPagesStore {
 public:
  struct Surroundings {
    platform::Executor& main;
    // Where file and process reads run; results come back to `main`.
    platform::WorkQueue& background;
    const platform::Clock& clock;
    const platform::Paths& paths;
    platform::SecretStore& secrets;
    server::ListenerFactory& listeners;
    diagnostics::AnalyticsSink& analyticsSink;
    const platform::ProcessRunner& processRunner;
    platform::HttpClient& http;
    // The desktop's windows, for bringing an agent's terminal forward.
    focus::WindowList& windows;
    // The desktop's keyboard and pointer, outside the program's windows, for
    // the global shortcuts.
    platform::KeyboardTap& keyboardTap;
    platform::PointerIntentSource& pointerIntents;
    // Makes the panels the apps' surfaces show in.
    ui::PanelWindowFactory& panels;
    // The system clipboard, for the commands and codes the user copies.
    ui::Clipboard& clipboard;
    // Where the mascot's edge sounds and voices play.
    platform::SoundPlayers& soundPlayers;
    // Asks the user for a folder, modally; nothing when they cancel.
    AgentPagesServices::ChooseFolder chooseFolder;
    // The displays the apps' surfaces are laid out on; may be left empty.
    std::function<apps::TovixScreenList()> screens;
    // The files that ship with the program.
    std::filesystem::path resourceFolder;
    // The folder of the running program, where the hook program ships.
    std::filesystem::path programFolder;
    // The process environment.
    std::map<std::string, std::string> environment;
    long processId;
    // The system bus, where the computer's wake from sleep is announced;
    // empty where there is none.
    std::string systemBusAddress;
    server::LocalServer::Config serverConfig = {};
    // Whether anything on screen can answer an agent's request. Until then
    // each request goes back to the agent's own prompt rather than wait for
    // an answer that cannot come.
    bool answersInteractions = false;
  };

  explicit AppStore(Surroundings surroundings);
  ~AppStore() override;
  AppStore(const AppStore&) = delete;
  AppStore& operator=(const AppStore&) = delete;

  // Starts this run's analytics and crash record, the server, then the apps
  // the setup gate lets run with the connectors they demand, the session
  // reconciler, the hook re-synchronisation and, once setup is done, the
  // editor extension check. Runs once: later calls do nothing.
  void start();
  // Stops what start() started, clears the server's debug handlers and
  // records the run's clean end. Runs once, after start().
  void stop();
  // Between the first start() and the end of the process.
  bool isRunning() const { return isRunning_; }
  // start() has finished.
  bool isReady() const { return isReady_; }
  // Starts the apps the setup gate allows now that are not running, and
  // retries the connectors their apps demand. Nothing before start().
  void startRuntimeForCurrentSetupGate();

  server::LocalServer& server() { return *server_; }
  // The program's notifications; the desktop shell posts the application's
  // activations and its termination here.
  platform::NotificationCenter& notifications() { return notifications_; }
  platform::Defaults& appDefaults() { return *appDefaults_; }
  // The legacy suite the one-time cleanup empties.
  platform::Defaults& standardDefaults() { return *standardDefaults_; }
  account::LocalStorage& storage() { return storage_; }
  // The setting that names where the web service is: https, or http to a
  // loopback address. Without one nothing is sent to it.
  static constexpr const char* kWebServiceOriginKey = "web_service_origin";
  std::optional<std::string> webServiceOrigin() const { return appDefaults_->string(kWebServiceOriginKey); }
  agents::ConnectorRegistry& connectors() { return *connectors_; }
  agents::SessionStore& sessions() { return sessions_; }
  agents::ClaudeAccountRegistry& claudeAccounts() { return claudeAccounts_; }
  const agents::SessionStore& sessions() const { return sessions_; }
  // Null when the account database could not be opened.
  account::TokenLedger* tokenLedger() { return ledger_.get(); }
  doctor::HookDiagnostics& hookDiagnostics() { return hookDiagnostics_; }
  diagnostics::AnalyticsService& analytics() { return analytics_; }
  diagnostics::DiagnosticBreadcrumbs& breadcrumbs() { return breadcrumbs_; }
  FocusServices& focus() { return *focus_; }
  // Both null when the account database could not be opened.
  control::NotificationStore* notificationStore() { return notificationStore_.get(); }
  control::NotificationControlComposition* control() { return control_.get(); }
  // Null when the account database could not be opened.
  AppsServices* apps() { return apps_.get(); }
  diagnostics::AppHealthSnapshotStore& appHealth() { return *appHealth_; }
  // The global shortcuts.
  app::GlobalHotkeyManager& hotkeyManager() { return *hotkeys_; }
  // The session switcher beside the mascot.
  agents::SessionSwitcherStore& sessionSwitcherStore() { return sessionSwitcher_; }
  // The signed-in account, restored from the last run.
  account::AuthService& auth() { return auth_; }
  store::MascotPause& mascotPause() { return mascotPause_; }
  // The values of the apps' declared settings.
  store::AppSettings& appSettings() { return appSettings_; }
  // Whether setup still holds the signed-in user back.
  dashboard::DesktopSetupGate desktopSetupGate() const {
    return setupRecord_.gate(auth_.isSignedIn(), auth_.userId());
  }
  std::int64_t desktopSetupCompletedVersion(const std::optional<std::string>& userId) const {
    return setupRecord_.completedVersion(userId);
  }
  // An app counts as paused when the user paused it, and a setup agent's app
  // while setup is required, unless setup lets it run to test its connection.
  bool isPaused(const std::string& appId) const { return catalog_->isPaused(appId); }
  // The built-in apps as the user shaped them: paused, taken out, in the menu.
  AppCatalog& catalog() { return *catalog_; }
  // The installed mascots of the signed-in account.
  mascot::MascotStore& mascots() { return mascots_; }
  // The mascot's clips, sounds and images on disk, its saved deliveries and
  // the requests for fresh ones.
  MascotMediaServices& mascotMedia() { return *mascotMedia_; }
  // What the mascot's players are made with; lives as long as the store.
  const player::PlayerSurroundings& playerSurroundings() const { return *playerSurroundings_; }
  // Which of them is active, and who it is for the mascot's inputs.
  ActiveMascotSelection& activeMascot() { return *activeMascot_; }
  // Moves the stores between the signed-out storage and an account's.
  AccountStorageTransition& accountStorage() { return *accountStorage_; }
  // Records a finished setup once the account's storage is ready.
  DesktopSetupCompletion& setupCompletion() { return *setupCompletion_; }
  // The apps the setup flow starts the user with.
  OnboardingStarterSelection& starterSelection() { return *starterSelection_; }
  // The user had apps of their own, which no longer run: they are to be told.
  // A focus surface over the control layer, built for one use; none without
  // the layer.
  std::optional<control::ControlFocusSurface> controlFocusSurface();
  // Tells the focus surface whether the dashboard shows; the hotkey manager
  // brings it forward or sends it away.
  void setDashboardFocus(std::function<bool()> isVisible) { isDashboardVisible_ = std::move(isVisible); }
  // Whether agent events come in, and how, for the status line.
  apps::AssistantEventIngestionStatus assistantEventIngestionStatus() const;
  // How the answer being given now reached the program (a click on a panel,
  // a shortcut); set only for the length of the call that answers.
  std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin>& currentResponseOrigin() {
    return currentResponseOrigin_;
  }
  bool customAppsNoticeDue() const { return customAppsNoticeDue_; }
  void setCustomAppsNoticeDue(bool due) { customAppsNoticeDue_ = due; }
  // Runs `settled` on the main loop once the launch's check of the stored
  // session has ended (on a later turn when it has), with whether the
  // account's storage was moved in.
  void whenAccountSettled(std::function<void(bool accountChanged)> settled);
  // What this launch's hook steps failed to do.
  const HookHealth& hookHealth() const { return hookHealth_; }
  HookHealth& hookHealth() { return hookHealth_; }

  diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() override { return *appHealth_; }
  const server::LocalServer& localServer() const override { return *server_; }
  focus::IDEExtensionStatusStore& ideExtensionStatusStore() override { return focus_->ideExtensions(); }
  void clearHookHealthAlert(agents::AgentSource source) override { hookHealth_.clearHookHealthAlert(source); }
  // A connection doctor over the running server, made afresh for each look.
  std::shared_ptr<doctor::ConnectionDoctor> newConnectionDoctor();
  // What a connection doctor uses of this program's installers.
  doctor::DoctorInstallers doctorInstallers() const;
  // The debug report of `doctor`, which it must not outlive.
  doctor::DoctorDebugReport makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const;
  // What the doctor's card needs of this program.
  doctor::ConnectionDoctorView::Services connectionDoctorViewServices();
  // Every install, re-sync and removal of the agents' hooks goes through these.
  agents::HookInstallers& hookInstallers() { return *hookInstallers_; }
  // The Hermes and OpenCode plug-ins' installers and the tool version probe.
  AgentPluginInstallers& pluginInstallers() { return *pluginInstallers_; }
  // The controllers behind the agents' pages.
  AgentPagesServices& agentPages() { return *agentPages_; }
  // Takes Tovix out of the agents and off this machine on the background
  // queue; then, on the main loop, hands `finished` the report, stops, removes
  // what stopping wrote and calls `quit`. Call once.
  void uninstall(std::function<void(const agents::UninstallReport&)> finished, std::function<void()> quit);

  // Expires when the store goes: whoever holds the store by reference in a
  // callback that may outlive it checks this first.
  std::weak_ptr<const bool> aliveToken() const { return alive_; }
  // The analytics identity of the active mascot when `config` is its
  // configuration (the same name); none otherwise.
  std::optional<diagnostics::MascotAnalyticsIdentity> persistentMascotAnalyticsIdentity(
      const nlohmann::json& config) const {
    return activeMascot_->persistentMascotAnalyticsIdentity(config);
  }
  // The mascot finished the held reactions of these requests; nothing
  // without the apps runtime.
  void mascotReactionsFinished(const std::set<std::string>& requestIds);
  // Showing, hiding, pausing and choosing the desktop mascot. No owned-mascot
  // library exists yet, so its refresh, owner check and installs do nothing.
  MascotOverlayControls& overlayControls() { return *overlayControls_; }
  // Hides the overlay when it is on, shows it otherwise; `source` is for analytics.
  void toggleMascotOverlay(overlay::OverlayManager& overlay, const std::string& source) {
    overlayControls_->toggleMascotOverlay(overlay, source);
  }
  // Until the start-up sequence decides which mascot it shows, a chosen
  // mascot is only remembered.
  bool startupMascotResolved() const { return startupMascotResolved_; }
  void setStartupMascotResolved(bool resolved) { startupMascotResolved_ = resolved; }

 private:
  void installDebugHandlers();
  // Starts the apps, the session reconciler and the environment monitor;
  // throws when an app fails.
  void startAppsRuntime();
  // Re-checks the sessions when an application comes forward, and stops the
  // store when the program is about to quit.
  void installLifecycleObservers();
  // Ends the sessions of the paused app's agent and drops their open requests
  // without answering them.
  void clearActiveAgentState(const std::string& pausedAppId);
  void createAccountStorage();
  void createOverlayControls();
  void createMascotMedia();
  // Ends the requests left pending in that user's database by a run that
  // signed out or switched away before they were answered.
  void reconcileOrphanedPendingNotifications(const std::string& userId);
  // Once the server listens: checks the stored session with the web service,
  // returns to the signed-out storage when the service rejected it, and
  // otherwise moves what was recorded signed out into the account.
  platform::Task<void> settleAccountAfterLaunch();
  void prepareConnectionDoctors();
  // Drops what apps of the user's own left in the defaults, once.
  void runNativeAppsOnlyMigration();
  void refreshClaudeAccountsSnapshot();
  void createHookInstallers();
  void createPluginInstallers();
  void createAppHealth();
  // The agents' connectors, registered in the order hooks are offered to them.
  void createAgentSources();
  // Sends the surface commands the global shortcuts recognise to the surface
  // that takes them, and pointer presses and stray keys to the presenter.
  void wireHotkeyCommands();
  // The hotkey router over the control layer and its sync coordinator,
  // installed at once; the router's host surfaces join the command registry.
  void createHotkeyRouting();
  // Stores a user default from any thread, on the main loop.
  std::function<void(const std::string& key, bool value)> defaultsSetter();
  // Re-synchronises the agents' hook entries on the background queue.
  void syncLaunchHooks();

  Surroundings surroundings_;
  // Shared so that work queued for later can tell whether it is still there.
  std::shared_ptr<platform::Defaults> appDefaults_;
  std::unique_ptr<platform::Defaults> standardDefaults_;
  store::MascotPause mascotPause_;
  store::AppSettings appSettings_;
  DesktopSetupRecord setupRecord_;
  server::HTTPToken apiToken_;
  server::HTTPToken hookToken_;
  platform::NotificationCenter notifications_;
  diagnostics::AnalyticsService analytics_;
  account::DesktopCredentialStore credentials_;
  account::AuthService auth_;
  diagnostics::CrashDiagnosticsService crashDiagnostics_;
  diagnostics::DiagnosticBreadcrumbs breadcrumbs_;
  std::shared_ptr<diagnostics::AnalyticsAppHealthRecorder> appHealthRecorder_;
  doctor::HookDiagnostics hookDiagnostics_;

  account::LocalStorage storage_;
  agents::SessionsFile sessionsFile_;
  mascot::MascotStore mascots_;
  std::unique_ptr<MascotMediaServices> mascotMedia_;
  std::optional<player::PlayerSurroundings> playerSurroundings_;
  agents::SessionStore sessions_;
  platform::SerialQueue databaseQueue_;
  // Where the Grok Build bridge talks to its agent.
  platform::SerialExecutor grokBridgeQueue_;
  std::shared_ptr<account::AppDatabase> database_;
  std::shared_ptr<account::TokenLedger> ledger_;

  agents::ClaudeAccountRegistry claudeAccounts_;
  // The extra accounts for the doctor's background work, kept current on the
  // main thread through `claudeAccountsObserver_`.
  std::shared_ptr<ClaudeAccountsSnapshot> claudeAccountsSnapshot_ = std::make_shared<ClaudeAccountsSnapshot>();
  platform::NotificationCenter::Token claudeAccountsObserver_;
  std::shared_ptr<agents::HookInstallers> hookInstallers_;
  std::shared_ptr<AgentPluginInstallers> pluginInstallers_;
  HookHealth hookHealth_;
  // Probes the coding agents through the installers above.
  std::unique_ptr<diagnostics::AppHealthSnapshotStore> appHealth_;
  std::unique_ptr<FocusServices> focus_;
  std::shared_ptr<control::PlanFileLoader> plans_;
  // Keeps the notification rows, the open requests and the toasts.
  std::shared_ptr<control::NotificationStore> notificationStore_;
  std::unique_ptr<control::NotificationControlComposition> control_;
  std::shared_ptr<agents::ConnectorRegistry> connectors_;
  std::shared_ptr<agents::ClaudeCodeSource> claudeCode_;
  std::shared_ptr<agents::CodexSource> codex_;
  std::shared_ptr<agents::KimiCodeSource> kimiCode_;
  std::shared_ptr<agents::GrokBuildSource> grokBuild_;
  std::shared_ptr<agents::OpenCodeSource> openCode_;
  std::shared_ptr<agents::CursorSource> cursor_;
  std::shared_ptr<agents::HermesSource> hermes_;
  std::shared_ptr<agents::AgentSessionReconciler> reconciler_;

  server::RuntimePortFiles portFiles_;
  std::shared_ptr<server::LocalServer> server_;
  std::shared_ptr<server::LocalHookRouter> router_;
  std::unique_ptr<doctor::LocalServerDoctorLink> doctorServer_;
  std::unique_ptr<AgentPagesServices> agentPages_;
  // The native views app surfaces can show, filled before the apps start.
  apps::TovixNativeSurfaceRegistry nativeSurfaces_;
  std::unique_ptr<AppsServices> apps_;
  std::shared_ptr<store::AppStoreInteractionAnalyticsCoordinator> interactionAnalytics_;
  // No environment observer exists on this platform yet: the monitor reports nothing.
  std::shared_ptr<environment::EnvironmentMonitor> environmentMonitor_ = environment::EnvironmentMonitor::make({});
  // Null without the apps runtime, whose bus it feeds.
  std::shared_ptr<AppStoreEnvironmentInputCoordinator> environmentInput_;
  std::shared_ptr<AppStoreLifecycleCoordinator> lifecycle_;
  app::UsKeyboardLayout keyboardLayout_;
  std::unique_ptr<app::GlobalHotkeyManager> hotkeys_;
  agents::SessionSwitcherStore sessionSwitcher_{surroundings_.main};
  // Both null without the control layer.
  std::shared_ptr<focus::ControlHotkeyRouter> hotkeyRouter_;
  std::shared_ptr<AppStoreHotkeySyncCoordinator> hotkeySync_;
  // Retries the demanded connectors after the computer wakes; from start() to stop().
  std::unique_ptr<platform::SystemWakeObserver> connectorRetryObserver_;
  std::unique_ptr<ActiveMascotSelection> activeMascot_;
  // The work-with-me app as the mascot's pause involves it; null without the apps runtime.
  std::unique_ptr<MascotOverlayControls::WorkWithMeApp> workWithMeLink_;
  std::unique_ptr<MascotOverlayControls> overlayControls_;
  bool startupMascotResolved_ = false;
  std::unique_ptr<AccountStorageTransition> accountStorage_;
  std::unique_ptr<DesktopSetupCompletion> setupCompletion_;
  std::unique_ptr<AppCatalog> catalog_;
  std::unique_ptr<OnboardingStarterSelection> starterSelection_;
  // Registered in the apps runtime; null without it.
  std::unique_ptr<BuiltInApps> builtIns_;
  diagnostics::TrafficCapture trafficCapture_;
  // Set by the first start and never cleared: the store runs once.
  bool isRunning_ = false;
  bool isReady_ = false;
  bool stopped_ = false;
  bool customAppsNoticeDue_ = false;
  std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin> currentResponseOrigin_;
  std::optional<bool> accountSettled_;
  std::function<bool()> isDashboardVisible_ = [] { return false; };
  std::vector<std::function<void(bool)>> whenAccountSettled_;
  // The coding agents the health store probes, in its order.
  std::vector<std::string> codingAppIds_;
  // Work queued on the main loop runs only while this is there.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tovix::store
