#include "store/app_store_modules.h"

#include "store/account_module.h"
#include "store/agent_pages_module.h"
#include "store/apps_module.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/doctor_module.h"
#include "store/focus_services.h"
#include "store/intake_module.h"
#include "store/lifecycle_module.h"
#include "store/mascot_module.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"

namespace tovix::store {

namespace {

// What each module takes of the ones before it, in the order of the list.

AccountModule::Dependencies accountDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                                DiagnosticsModule& diagnostics,
                                                const std::function<void()>& startRuntime) {
  return {.surroundings = s,
          .appDefaults = settings.appDefaults(),
          .standardDefaults = settings.standardDefaults(),
          .notifications = settings.notifications(),
          .serviceOrigin = settings.webServiceOrigin(),
          .setupRecord = settings.setupRecord(),
          .analytics = diagnostics.analytics(),
          .breadcrumbs = diagnostics.breadcrumbs(),
          .startRuntimeForCurrentSetupGate = startRuntime};
}

FocusServices::Surroundings focusSurroundings(const AppStoreSurroundings& s, SettingsModule& settings,
                                              DiagnosticsModule& diagnostics, SessionsModule& sessions) {
  return {.main = s.main,
          .background = s.background,
          .clock = s.clock,
          .paths = s.paths,
          .environment = s.environment,
          .resourceFolder = s.resourceFolder,
          .appDefaults = settings.appDefaults(),
          .processRunner = s.processRunner,
          .http = s.http,
          .windows = s.windows,
          .sessions = sessions.sessions(),
          .claudeAccounts = sessions.claudeAccounts(),
          .analytics = diagnostics.analytics()};
}

IntakeModule::Dependencies intakeDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                              DiagnosticsModule& diagnostics, AccountModule& account,
                                              SessionsModule& sessions, FocusServices& focus) {
  return {.surroundings = s,
          .appDefaults = settings.appDefaults(),
          .storeFlag = settings.defaultsSetter(),
          .notifications = settings.notifications(),
          .hookDiagnostics = diagnostics.hookDiagnostics(),
          .crashDiagnostics = diagnostics.crashDiagnostics(),
          .analytics = diagnostics.analytics(),
          .sessions = sessions.sessions(),
          .tokenLedger = account.tokenLedger(),
          .claudeAccounts = sessions.claudeAccounts(),
          .terminalFocus = focus.terminalFocus()};
}

ControlModule::Dependencies controlDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                                AccountModule& account, SessionsModule& sessions,
                                                FocusServices& focus) {
  return {.surroundings = s,
          .notifications = settings.notifications(),
          .database = account.database(),
          .storage = account.storage(),
          .storageBindings = account.storageTransition().bindings(),
          .sessions = sessions.sessions(),
          .claudeAccounts = sessions.claudeAccounts(),
          .sessionsEnded = sessions.sessionsEnded,
          .focus = focus.sessionLinks()};
}

ShortcutsModule::Dependencies shortcutsDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                                    DiagnosticsModule& diagnostics, SessionsModule& sessions,
                                                    FocusServices& focus, ControlModule& control,
                                                    OverlaySeam& overlay) {
  return {.surroundings = s,
          .appDefaults = settings.appDefaults(),
          .analytics = diagnostics.analytics(),
          .sessions = sessions.sessions(),
          .sessionSwitcher = sessions.sessionSwitcher(),
          .focus = focus.sessionLinks(),
          .control = control.control(),
          .responseOrigin = control.currentResponseOrigin(),
          .overlay = overlay};
}

// The modules from the settings to the control layer, which the apps and the
// connection doctor both draw on.
struct CoreModules {
  SettingsModule& settings;
  DiagnosticsModule& diagnostics;
  AccountModule& account;
  SessionsModule& sessions;
  IntakeModule& intake;
  ControlModule& control;
};

AppsModule::Dependencies appsDependencies(const AppStoreSurroundings& s, const CoreModules& from,
                                          ShortcutsModule& shortcuts, OverlaySeam& overlay,
                                          const std::function<void()>& startRuntime) {
  auto& account = from.account;
  auto& control = from.control;
  return {.surroundings = s,
          .appDefaults = from.settings.appDefaults(),
          .standardDefaults = from.settings.standardDefaults(),
          .appSettings = from.settings.appSettings(),
          .appSettingChanged = from.settings.appSettingChanged,
          .isMascotPaused = [&pause = from.settings.mascotPause()] { return pause.pausedSince().has_value(); },
          .analytics = from.diagnostics.analytics(),
          .storage = account.storage(),
          .tokenLedger = account.sharedTokenLedger(),
          .setupGate = [&account] { return account.desktopSetupGate(); },
          .clearSetupAllowance = account.clearSetupAllowance,
          .claudeAccounts = from.sessions.claudeAccounts(),
          .sessions = from.sessions.sessions(),
          .connectors = from.intake.sharedConnectors(),
          .notificationStore = control.notificationStore(),
          .control = control.control(),
          .responseOrigin = control.currentResponseOrigin(),
          .clearActiveAgentState = [&control](const std::string& appId) { control.clearActiveAgentState(appId); },
          .hotkeys = shortcuts.hotkeyManager(),
          .hotkeyRouter = shortcuts.hotkeyRouter(),
          .overlay = overlay,
          .startRuntimeForCurrentSetupGate = startRuntime};
}

MascotModule::Dependencies mascotDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                              DiagnosticsModule& diagnostics, AccountModule& account,
                                              AppsModule& apps) {
  return {.surroundings = s,
          .appDefaults = settings.appDefaults(),
          .serviceOrigin = settings.webServiceOrigin(),
          .mascotPause = settings.mascotPause(),
          .analytics = diagnostics.analytics(),
          .auth = account.auth(),
          .storage = account.storage(),
          .accountUserId = [&account] { return account.accountUserId(); },
          .storageBindings = account.storageTransition().bindings(),
          .apps = apps.services(),
          .builtIns = apps.builtIns(),
          .catalog = apps.catalog()};
}

DoctorModule::Dependencies doctorDependencies(const AppStoreSurroundings& s, const CoreModules& from,
                                              AppsModule& apps) {
  return {.surroundings = s,
          .notifications = from.settings.notifications(),
          .appDefaults = from.settings.appDefaults(),
          .serviceOrigin = [&settings = from.settings] { return settings.webServiceOrigin(); },
          .hookDiagnostics = from.diagnostics.hookDiagnostics(),
          .appHealthRecorder = from.diagnostics.appHealthRecorder(),
          .breadcrumbs = from.diagnostics.breadcrumbs(),
          .databaseProblem = from.account.databaseProblem(),
          .sessions = from.sessions.sessions(),
          .claudeAccounts = from.sessions.claudeAccounts(),
          .server = from.intake.server(),
          .hookInstallers = from.intake.hookInstallers(),
          .pluginInstallers = from.intake.pluginInstallers(),
          .notices = from.control.control().notificationCenterSurface(),
          .isAppPaused = [&catalog = apps.catalog()](const std::string& appId) {
            return catalog.isPaused(appId);
          }};
}

AgentPagesModule::Dependencies agentPagesDependencies(const AppStoreSurroundings& s, DiagnosticsModule& diagnostics,
                                                      SessionsModule& sessions, FocusServices& focus,
                                                      IntakeModule& intake, DoctorModule& doctor) {
  return {.surroundings = s,
          .analytics = diagnostics.analytics(),
          .hookDiagnostics = diagnostics.hookDiagnostics(),
          .claudeAccounts = sessions.claudeAccounts(),
          .ideExtensions = focus.ideExtensions(),
          .server = intake.server(),
          .hookInstallers = intake.hookInstallers(),
          .pluginInstallers = intake.pluginInstallers(),
          .hookHealth = intake.hookHealth(),
          .appHealth = doctor.appHealth()};
}

LifecycleModule::Dependencies lifecycleDependencies(const AppStoreSurroundings& s, SettingsModule& settings,
                                                    AccountModule& account, SessionsModule& sessions,
                                                    FocusServices& focus, ShortcutsModule& shortcuts,
                                                    const std::function<void()>& stopStore) {
  return {.surroundings = s,
          .notifications = settings.notifications(),
          .setupGate = [&account] { return account.desktopSetupGate(); },
          .reconcileSessions = [&sessions] { sessions.reconcileIfNeeded(); },
          .ideExtensions = focus.ideExtensions(),
          .hotkeys = shortcuts.hotkeyManager(),
          .stopStore = stopStore};
}

}  // namespace

AppStoreModules::AppStoreModules(const AppStoreSurroundings& s, const Operations& operations) {
  const auto& startRuntime = operations.startRuntimeForCurrentSetupGate;
  auto& overlay = overlaySeam_;
  // The list, in construction order.
  auto& settings = add<SettingsModule>(s);
  auto& diagnostics = add<DiagnosticsModule>(DiagnosticsModule::Dependencies{s, settings.appDefaults()});
  auto& account = add<AccountModule>(accountDependencies(s, settings, diagnostics, startRuntime));
  auto& sessions = add<SessionsModule>(SessionsModule::Dependencies{
      s, settings.appDefaults(), settings.notifications(), account.storage(), account.storageTransition().bindings()});
  auto& focus = add<FocusServices>(focusSurroundings(s, settings, diagnostics, sessions));
  auto& intake = add<IntakeModule>(intakeDependencies(s, settings, diagnostics, account, sessions, focus));
  auto& control = add<ControlModule>(controlDependencies(s, settings, account, sessions, focus));
  auto& shortcuts =
      add<ShortcutsModule>(shortcutsDependencies(s, settings, diagnostics, sessions, focus, control, overlay));
  const CoreModules core{settings, diagnostics, account, sessions, intake, control};
  auto& apps = add<AppsModule>(appsDependencies(s, core, shortcuts, overlay, startRuntime));
  add<MascotModule>(mascotDependencies(s, settings, diagnostics, account, apps));
  auto& doctor = add<DoctorModule>(doctorDependencies(s, core, apps));
  add<AgentPagesModule>(agentPagesDependencies(s, diagnostics, sessions, focus, intake, doctor));
  add<LifecycleModule>(
      lifecycleDependencies(s, settings, account, sessions, focus, shortcuts, operations.stopStore));
}

AppStoreModules::~AppStoreModules() {
  while (!modules_.empty()) modules_.pop_back();
}

void AppStoreModules::start() {
  for (const auto& module : modules_) module->start();
}

void AppStoreModules::stop() {
  for (auto module = modules_.rbegin(); module != modules_.rend(); ++module) (*module)->stop();
}

}  // namespace tovix::store
