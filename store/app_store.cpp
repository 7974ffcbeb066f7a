#include "store/app_store.h"

#include <utility>

#include "diagnostics/tovix_developer_timeline.h"
#include "platform/log.h"
#include "platform/task.h"
#include "store/account_module.h"
#include "store/agent_pages_module.h"
#include "store/app_store_modules.h"
#include "store/app_uninstaller.h"
#include "store/apps_module.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/doctor_module.h"
#include "store/focus_services.h"
#include "store/intake_module.h"
#include "store/mascot_module.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"

namespace tovix::store {

AppStore::AppStore(Surroundings surroundings)
    : surroundings_(std::move(surroundings)),
      modules_(std::make_unique<AppStoreModules>(
          surroundings_, AppStoreModules::Operations{.startRuntimeForCurrentSetupGate =
                                                         [this] { startRuntimeForCurrentSetupGate(); },
                                                     .stopStore = [this] { stop(); }})) {}

AppStore::~AppStore() { stop(); }

void AppStore::start() {
  if (std::exchange(isRunning_, true)) return;
  modules_->start();
  // The server listens first: nothing local waits on the web service.
  platform::spawn(surroundings_.main, modules_->get<AccountModule>().settleAfterLaunch(),
                  [](platform::Outcome<void>) {});
  isReady_ = true;
  diagnostics::TovixDeveloperTimeline::current().emit({"runtime.ready"}, {.source = "app-store"});
}

void AppStore::stop() {
  if (!isRunning_ || std::exchange(stopped_, true)) return;
  modules_->stop();
}

void AppStore::startRuntimeForCurrentSetupGate() {
  if (!isRunning_) return;
  modules_->get<AppsModule>().startApps();
  auto& active = activeMascot();
  active.updateAnalyticsSelectedMascot(active.activeMascotId());
  active.publishActiveMascotIdentity(std::nullopt, active.activeMascotId());
  modules_->get<SessionsModule>().startReconciling();
  connectors().retryInactiveDemandedConnectors();
}

void AppStore::uninstall(std::function<void(const agents::UninstallReport&)> finished, std::function<void()> quit) {
  std::vector<agents::ClaudeAccountFolder> accounts;
  for (const auto& account : claudeAccounts().extraAccounts())
    accounts.push_back({.id = account.id, .label = account.label, .configDir = account.configDir});
  const auto& intake = modules_->get<IntakeModule>();
  auto uninstaller = std::make_shared<agents::Uninstaller>(
      makeAppUninstaller({.hookInstallers = intake.hookInstallers(),
                          .pluginInstallers = intake.pluginInstallers(),
                          .extensionInstaller = focus().extensionInstaller(),
                          .extraClaudeAccounts = std::move(accounts),
                          .paths = surroundings_.paths,
                          .secrets = surroundings_.secrets,
                          .log = [](const std::string& line) { platform::outputLine(line); }}));
  // The runtime lives until `quit`. The local data goes only once it is
  // stopped, so nothing it writes on the way out survives.
  auto& main = surroundings_.main;
  auto& background = surroundings_.background;
  background.post([this, &main, &background, uninstaller, finished = std::move(finished), quit = std::move(quit)] {
    auto failedSteps = uninstaller->removeIntegrations();
    main.post([this, &main, &background, uninstaller, failedSteps = std::move(failedSteps), finished, quit] {
      stop();
      background.post([&main, uninstaller, failedSteps, finished, quit] {
        auto report = uninstaller->removeLocalData(failedSteps);
        main.post([report = std::move(report), finished, quit] {
          finished(report);
          quit();
        });
      });
    });
  });
}

OverlaySeam& AppStore::overlaySeam() { return modules_->overlaySeam(); }
server::LocalServer& AppStore::server() { return modules_->get<IntakeModule>().server(); }
platform::NotificationCenter& AppStore::notifications() { return modules_->get<SettingsModule>().notifications(); }
platform::Defaults& AppStore::appDefaults() { return modules_->get<SettingsModule>().appDefaults(); }
platform::Defaults& AppStore::standardDefaults() { return modules_->get<SettingsModule>().standardDefaults(); }
account::LocalStorage& AppStore::storage() { return modules_->get<AccountModule>().storage(); }
std::optional<std::string> AppStore::webServiceOrigin() const {
  return modules_->get<SettingsModule>().webServiceOrigin();
}
agents::ConnectorRegistry& AppStore::connectors() { return modules_->get<IntakeModule>().connectors(); }
agents::SessionStore& AppStore::sessions() { return modules_->get<SessionsModule>().sessions(); }
const agents::SessionStore& AppStore::sessions() const { return modules_->get<SessionsModule>().sessions(); }
agents::ClaudeAccountRegistry& AppStore::claudeAccounts() { return modules_->get<SessionsModule>().claudeAccounts(); }
account::TokenLedger& AppStore::tokenLedger() { return modules_->get<AccountModule>().tokenLedger(); }
doctor::HookDiagnostics& AppStore::hookDiagnostics() { return modules_->get<DiagnosticsModule>().hookDiagnostics(); }
diagnostics::AnalyticsService& AppStore::analytics() { return modules_->get<DiagnosticsModule>().analytics(); }
diagnostics::DiagnosticBreadcrumbs& AppStore::breadcrumbs() { return modules_->get<DiagnosticsModule>().breadcrumbs(); }
FocusServices& AppStore::focus() { return modules_->get<FocusServices>(); }
control::NotificationStore& AppStore::notificationStore() {
  return modules_->get<ControlModule>().notificationStore();
}
control::NotificationControlComposition& AppStore::control() { return modules_->get<ControlModule>().control(); }
AppsServices& AppStore::apps() { return modules_->get<AppsModule>().services(); }
diagnostics::AppHealthSnapshotStore& AppStore::appHealth() { return modules_->get<DoctorModule>().appHealth(); }
app::GlobalHotkeyManager& AppStore::hotkeyManager() { return modules_->get<ShortcutsModule>().hotkeyManager(); }
agents::SessionSwitcherStore& AppStore::sessionSwitcherStore() {
  return modules_->get<SessionsModule>().sessionSwitcher();
}
account::AuthService& AppStore::auth() { return modules_->get<AccountModule>().auth(); }
MascotPause& AppStore::mascotPause() { return modules_->get<SettingsModule>().mascotPause(); }
AppSettings& AppStore::appSettings() { return modules_->get<SettingsModule>().appSettings(); }
dashboard::DesktopSetupGate AppStore::desktopSetupGate() const {
  return modules_->get<AccountModule>().desktopSetupGate();
}
std::int64_t AppStore::desktopSetupCompletedVersion(const std::optional<std::string>& userId) const {
  return modules_->get<SettingsModule>().setupRecord().completedVersion(userId);
}
bool AppStore::isPaused(const std::string& appId) const {
  return modules_->get<AppsModule>().catalog().isPaused(appId);
}
AppCatalog& AppStore::catalog() { return modules_->get<AppsModule>().catalog(); }
mascot::MascotStore& AppStore::mascots() { return modules_->get<MascotModule>().mascots(); }
MascotMediaServices& AppStore::mascotMedia() { return modules_->get<MascotModule>().media(); }
const player::PlayerSurroundings& AppStore::playerSurroundings() const {
  return modules_->get<MascotModule>().playerSurroundings();
}
ActiveMascotSelection& AppStore::activeMascot() { return modules_->get<MascotModule>().activeMascot(); }
AccountStorageTransition& AppStore::accountStorage() { return modules_->get<AccountModule>().storageTransition(); }
DesktopSetupCompletion& AppStore::setupCompletion() { return modules_->get<AccountModule>().setupCompletion(); }
OnboardingStarterSelection& AppStore::starterSelection() { return modules_->get<AppsModule>().starterSelection(); }
control::ControlFocusSurface AppStore::controlFocusSurface() {
  return modules_->get<ShortcutsModule>().controlFocusSurface();
}
void AppStore::setDashboardFocus(std::function<bool()> isVisible) {
  modules_->get<ShortcutsModule>().setDashboardFocus(std::move(isVisible));
}
apps::AssistantEventIngestionStatus AppStore::assistantEventIngestionStatus() const {
  return modules_->get<IntakeModule>().assistantEventIngestionStatus();
}
std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin>& AppStore::currentResponseOrigin() {
  return modules_->get<ControlModule>().currentResponseOrigin();
}
bool AppStore::customAppsNoticeDue() const { return modules_->get<AppsModule>().customAppsNoticeDue(); }
void AppStore::setCustomAppsNoticeDue(bool due) { modules_->get<AppsModule>().setCustomAppsNoticeDue(due); }
void AppStore::whenAccountSettled(std::function<void(bool accountChanged)> settled) {
  modules_->get<AccountModule>().whenSettled(std::move(settled));
}
HookHealth& AppStore::hookHealth() { return modules_->get<IntakeModule>().hookHealth(); }
std::shared_ptr<doctor::ConnectionDoctor> AppStore::newConnectionDoctor() {
  return modules_->get<DoctorModule>().newConnectionDoctor();
}
doctor::DoctorInstallers AppStore::doctorInstallers() const { return modules_->get<DoctorModule>().doctorInstallers(); }
doctor::DoctorDebugReport AppStore::makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const {
  return modules_->get<DoctorModule>().makeDoctorDebugReport(doctor);
}
agents::HookInstallers& AppStore::hookInstallers() { return *modules_->get<IntakeModule>().hookInstallers(); }
AgentPluginInstallers& AppStore::pluginInstallers() { return *modules_->get<IntakeModule>().pluginInstallers(); }
AgentPagesServices& AppStore::agentPages() { return modules_->get<AgentPagesModule>().services(); }
std::optional<diagnostics::MascotAnalyticsIdentity> AppStore::persistentMascotAnalyticsIdentity(
    const nlohmann::json& config) const {
  return modules_->get<MascotModule>().activeMascot().persistentMascotAnalyticsIdentity(config);
}
void AppStore::mascotReactionsFinished(const std::set<std::string>& requestIds) {
  modules_->get<MascotModule>().reactionsFinished(requestIds);
}
MascotOverlayControls& AppStore::overlayControls() { return modules_->get<MascotModule>().overlayControls(); }
void AppStore::toggleMascotOverlay(overlay::OverlayManager& overlay, const std::string& source) {
  overlayControls().toggleMascotOverlay(overlay, source);
}
bool AppStore::startupMascotResolved() const { return modules_->get<MascotModule>().startupMascotResolved(); }
void AppStore::setStartupMascotResolved(bool resolved) {
  modules_->get<MascotModule>().setStartupMascotResolved(resolved);
}

}  // namespace tovix::store
