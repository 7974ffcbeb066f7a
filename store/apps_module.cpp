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
  wireHotkeyCommands(dependencies.hotkeys);
  dependencies.appSettingChanged = [this](const std::string& appId, const std::string& name) {
    services_->manager().deliverTovixAppSettingsChanged(appId, name);
  };
}

AppsModule::~AppsModule() = default;

void AppsModule::createServices(const Dependencies& dependencies) {
  const auto& surroundings = dependencies.surroundings;
  services_ = std::make_unique<AppsServices>(AppsServices::Surroundings{
      .main = surroundings.main,
      .clock = surroundings.clock,
      .appSupportDir = dependencies.storage.appSupportDir(),
      .claudeAccounts = dependencies.claudeAccounts,
      .notificationStore = dependencies.notificationStore,
      .control = dependencies.control,
      .sessions = dependencies.sessions,
      .tokenLedger = dependencies.tokenLedger,
      .connectors = dependencies.connectors,
      .analytics = dependencies.analytics,
      .nativeSurfaces = nativeSurfaces_,
      .panels = surroundings.panels,
      .appDefaults = dependencies.appDefaults,
      .screens = surroundings.screens,
      .answersInteractions = surroundings.answersInteractions,
      .isMascotPaused = dependencies.isMascotPaused,
      .isPausedAppId = [this](const std::string& appId) { return catalog_->isPaused(appId); },
      .settingsContextForApp =
          [&settings = dependencies.appSettings](const apps::TovixSystemApp& app) {
            return settings.makeSettingsContext(app);
          },
      .commandRouteChanged =
          [&hotkeys = dependencies.hotkeys](const auto& route) {
            hotkeys.setSurfaceCommandRoute(route);
          }});
  // The router's host surfaces answer the commands of the apps' surfaces too.
  services_->commandRegistry().add(dependencies.hotkeyRouter.surfaceCommandRegistrations());
}

void AppsModule::createCatalog(const Dependencies& dependencies) {
  catalog_ = std::make_unique<AppCatalog>(AppCatalog::Dependencies{
      .appDefaults = dependencies.appDefaults,
      .appSettings = dependencies.appSettings,
      .analytics = dependencies.analytics,
      .runtimeManager = [this]() -> apps::AppRuntimeManager* { return &services_->manager(); },
      .setupGate = dependencies.setupGate,
      .setupAllowedDeveloperAppIds =
          [this]() -> const std::set<std::string>& { return starterSelection_->setupAllowedDeveloperAppIds(); },
      .clearActiveAgentState = dependencies.clearActiveAgentState});
  starterSelection_ = std::make_unique<OnboardingStarterSelection>(OnboardingStarterSelection::Dependencies{
      .catalog = *catalog_, .startRuntimeForCurrentSetupGate = dependencies.startRuntimeForCurrentSetupGate});
  dependencies.clearSetupAllowance = [this] { starterSelection_->clearSetupAllowedDeveloperAppIds(); };
}

void AppsModule::createBuiltIns(const Dependencies& dependencies) {
  const auto& surroundings = dependencies.surroundings;
  builtIns_ = std::make_unique<BuiltInApps>(
      BuiltInApps::Surroundings{.main = surroundings.main,
                                .background = surroundings.background,
                                .clock = surroundings.clock,
                                .paths = surroundings.paths,
                                .environment = surroundings.environment,
                                .storage = dependencies.storage,
                                .appDefaults = dependencies.appDefaults,
                                .standardDefaults = dependencies.standardDefaults,
                                .claudeAccounts = dependencies.claudeAccounts,
                                .analytics = dependencies.analytics,
                                .isMascotPaused = dependencies.isMascotPaused});
  for (const auto& app : builtIns_->apps()) services_->manager().registerApp(app);
  runNativeAppsOnlyMigration(dependencies);
}

void AppsModule::createInputs(const Dependencies& dependencies) {
  const auto& clock = dependencies.surroundings.clock;
  interactionAnalytics_ = AppStoreInteractionAnalyticsCoordinator::make(
      {.interactionObserver = services_->bus(),
       .resolutionObserver = dependencies.control.interactionSurface(),
       .clock = clock,
       .track = [&analytics = dependencies.analytics](
                    diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
         analytics.track(event, properties);
       },
       .responseOrigin = [&origin = dependencies.responseOrigin] { return origin; }});
  interactionAnalytics_->install();
  environmentInput_ = AppStoreEnvironmentInputCoordinator::make(
      {.environmentMonitor = *environmentMonitor_,
       .bus = services_->bus(),
       .overlayRuntimeSurface = [&overlay = dependencies.overlay] { return overlay.runtimeSurface(); },
       .mainLoop = dependencies.surroundings.main,
       .clock = clock});
}

void AppsModule::wireHotkeyCommands(app::GlobalHotkeyManager& hotkeys) {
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
      registered, dependencies.appDefaults, dependencies.standardDefaults,
      dependencies.storage.appSupportDir() / NativeAppsOnlyMigration::kInstalledPackagesFolder,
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
