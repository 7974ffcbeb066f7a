#include "store/apps_module.h"

#include <set>

#include "platform/log.h"
#include "store/native_apps_only_migration.h"

namespace tovix::store {

AppsModule::AppsModule(const Dependencies& dependencies) {
  BuiltInApps::registerNativeSurfaces(nativeSurfaces_, dependencies.surroundings.clock);
  createServices(dependencies);
  createCatalog(dependencies);
  createBuiltIns(dependencies);
  createInputs(dependencies);
  wireHotkeyCommands(dependencies.shortcuts);
  dependencies.settings.appSettingChanged = [this](const std::string& appId, const std::string& name) {
    services_->manager().deliverTovixAppSettingsChanged(appId, name);
  };
}

AppsModule::~AppsModule() = default;

void AppsModule::createServices(const Dependencies& dependencies) {
  const auto& surroundings = dependencies.surroundings;
  auto& control = dependencies.control;
  services_ = std::make_unique<AppsServices>(AppsServices::Surroundings{
      .main = surroundings.main,
      .clock = surroundings.clock,
      .appSupportDir = dependencies.account.storage().appSupportDir(),
      .claudeAccounts = dependencies.sessions.claudeAccounts(),
      .notificationStore = control.notificationStore(),
      .control = control.control(),
      .sessions = dependencies.sessions.sessions(),
      .tokenLedger = dependencies.account.sharedTokenLedger(),
      .connectors = dependencies.intake.sharedConnectors(),
      .analytics = dependencies.diagnostics.analytics(),
      .nativeSurfaces = nativeSurfaces_,
      .panels = surroundings.panels,
      .appDefaults = dependencies.settings.appDefaults(),
      .screens = surroundings.screens,
      .answersInteractions = surroundings.answersInteractions,
      .isMascotPaused = [&pause = dependencies.settings.mascotPause()] { return pause.pausedSince().has_value(); },
      .isPausedAppId = [this](const std::string& appId) { return catalog_->isPaused(appId); },
      .settingsContextForApp =
          [&settings = dependencies.settings.appSettings()](const apps::TovixSystemApp& app) {
            return settings.makeSettingsContext(app);
          },
      .commandRouteChanged =
          [&hotkeys = dependencies.shortcuts.hotkeyManager()](const auto& route) {
            hotkeys.setSurfaceCommandRoute(route);
          }});
  // The router's host surfaces answer the commands of the apps' surfaces too.
  services_->commandRegistry().add(dependencies.shortcuts.hotkeyRouter().surfaceCommandRegistrations());
}

void AppsModule::createCatalog(const Dependencies& dependencies) {
  auto& account = dependencies.account;
  catalog_ = std::make_unique<AppCatalog>(AppCatalog::Dependencies{
      .appDefaults = dependencies.settings.appDefaults(),
      .appSettings = dependencies.settings.appSettings(),
      .analytics = dependencies.diagnostics.analytics(),
      .runtimeManager = [this]() -> apps::AppRuntimeManager* { return &services_->manager(); },
      .setupGate = [&account] { return account.desktopSetupGate(); },
      .setupAllowedDeveloperAppIds =
          [this]() -> const std::set<std::string>& { return starterSelection_->setupAllowedDeveloperAppIds(); },
      .clearActiveAgentState =
          [&control = dependencies.control](const std::string& appId) { control.clearActiveAgentState(appId); }});
  starterSelection_ = std::make_unique<OnboardingStarterSelection>(OnboardingStarterSelection::Dependencies{
      .catalog = *catalog_, .startRuntimeForCurrentSetupGate = dependencies.startRuntimeForCurrentSetupGate});
  account.clearSetupAllowance = [this] { starterSelection_->clearSetupAllowedDeveloperAppIds(); };
}

void AppsModule::createBuiltIns(const Dependencies& dependencies) {
  const auto& surroundings = dependencies.surroundings;
  builtIns_ = std::make_unique<BuiltInApps>(
      BuiltInApps::Surroundings{.main = surroundings.main,
                                .background = surroundings.background,
                                .clock = surroundings.clock,
                                .paths = surroundings.paths,
                                .environment = surroundings.environment,
                                .storage = dependencies.account.storage(),
                                .appDefaults = dependencies.settings.appDefaults(),
                                .standardDefaults = dependencies.settings.standardDefaults(),
                                .claudeAccounts = dependencies.sessions.claudeAccounts(),
                                .analytics = dependencies.diagnostics.analytics(),
                                .isMascotPaused =
                                    [&pause = dependencies.settings.mascotPause()] {
                                      return pause.pausedSince().has_value();
                                    }});
  for (const auto& app : builtIns_->apps()) services_->manager().registerApp(app);
  runNativeAppsOnlyMigration(dependencies);
}

void AppsModule::createInputs(const Dependencies& dependencies) {
  const auto& clock = dependencies.surroundings.clock;
  interactionAnalytics_ = AppStoreInteractionAnalyticsCoordinator::make(
      {.interactionObserver = services_->bus(),
       .resolutionObserver = dependencies.control.control().interactionSurface(),
       .clock = clock,
       .track = [&analytics = dependencies.diagnostics.analytics()](
                    diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
         analytics.track(event, properties);
       },
       .responseOrigin = [&origin = dependencies.control.currentResponseOrigin()] { return origin; }});
  interactionAnalytics_->install();
  environmentInput_ = AppStoreEnvironmentInputCoordinator::make(
      {.environmentMonitor = *environmentMonitor_,
       .bus = services_->bus(),
       .overlayRuntimeSurface = [&overlay = dependencies.overlay] { return overlay.runtimeSurface(); },
       .mainLoop = dependencies.surroundings.main,
       .clock = clock});
}

void AppsModule::wireHotkeyCommands(ShortcutsModule& shortcuts) {
  auto& hotkeys = shortcuts.hotkeyManager();
  auto& router = services_->commandRouter();
  auto& presenter = services_->surfacePresenter();
  hotkeys.onSurfaceCommand = [&router](apps::TovixSurfaceCommand command) { router.route(command); };
  hotkeys.onFocusedSurfaceCommand = [&router](apps::TovixSurfaceCommand command, const std::string& surfaceID) {
    return router.route(command, surfaceID);
  };
  hotkeys.onExternalSurfaceKeyboardIntent = [&presenter] { presenter.handleExternalSurfaceKeyboardIntent(); };
  hotkeys.onSurfacePointerIntent = [&presenter](platform::ScreenLocation at) {
    presenter.handlePointerIntent({at.x, at.y});
  };
}

void AppsModule::runNativeAppsOnlyMigration(const Dependencies& dependencies) {
  std::set<std::string, std::less<>> registered;
  for (const auto& app : services_->manager().registeredApps()) registered.insert(app->id());
  customAppsNoticeDue_ = NativeAppsOnlyMigration::runIfNeeded(
      registered, dependencies.settings.appDefaults(), dependencies.settings.standardDefaults(),
      dependencies.account.storage().appSupportDir() / NativeAppsOnlyMigration::kInstalledPackagesFolder,
      NativeAppsOnlyMigration::workspacesDirectory(dependencies.surroundings.paths),
      NativeAppsOnlyMigration::systemFileManager());
}

void AppsModule::start() {
  environmentInput_->install();
  startApps();
  environmentMonitor_->start();
}

void AppsModule::startApps() {
  try {
    services_->start();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("Apps did not start: ") + error.what());
  }
}

void AppsModule::stop() {
  environmentInput_->stop();
  interactionAnalytics_->stop();
  services_->stop();
}

}  // namespace tovix::store
