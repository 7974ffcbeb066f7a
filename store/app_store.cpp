#include "store/app_store.h"

#include <chrono>
#include <future>
#include <system_error>
#include <utility>

#include "account/app_defaults.h"
#include "account/desktop_client_metadata.h"
#include "account/desktop_device_identity.h"
#include "agents/connectors/grok_acp_child_process.h"
#include "agents/monitors/codex_session_monitor.h"
#include "agents/monitors/inert_claude_session_monitor.h"
#include "agents/monitors/inert_codex_session_monitor.h"
#include "agents/monitors/session_monitoring_mode.h"
#include "agents/sessions/agent_process_detector.h"
#include "agents/sessions/agent_session_reconciliation_policy.h"
#include "store/app_uninstaller.h"
#include "store/coding_app_health_probes.h"
#include "store/mascot_player_surroundings.h"
#include "store/doctor_installers_binding.h"
#include "store/sessions_snapshot.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/local_day.h"
#include "control/notifications/notification_repository.h"
#include "platform/log.h"
#include "store/native_apps_only_migration.h"
#include "platform/running_applications.h"
#include "server/plugin_intakes.h"

namespace tovix::store {

namespace {

constexpr double kReconcileInterval = 10;
constexpr std::chrono::seconds kHermesHookLookupLimit{1};

std::unique_ptr<platform::Defaults> openAppDefaults(const platform::Paths& paths, const platform::Clock& clock) {
  auto defaults = platform::Defaults::appSuite(paths, clock);
  account::registerAppDefaults(*defaults);
  return defaults;
}

std::shared_ptr<account::AppDatabase> openDatabase(account::LocalStorage& storage, const platform::Clock& clock) {
  try {
    return account::AppDatabase::open(storage, storage.currentUserId(), clock);
  } catch (const account::AppDatabaseOpenError&) {
    // Logged by the database; the app runs without token counts.
    return nullptr;
  }
}


}  // namespace

AppStore::AppStore(Surroundings surroundings)
    : surroundings_(std::move(surroundings)),
      appDefaults_(openAppDefaults(surroundings_.paths, surroundings_.clock)),
      standardDefaults_(platform::Defaults::standard(surroundings_.paths, surroundings_.clock)),
      mascotPause_(*appDefaults_, surroundings_.clock),
      appSettings_(*standardDefaults_,
                   [this](const std::string& appId, const std::string& name) {
                     if (apps_) apps_->manager().deliverTovixAppSettingsChanged(appId, name);
                   }),
      setupRecord_(*appDefaults_),
      apiToken_(surroundings_.secrets, std::string(server::HTTPToken::kApiAccount)),
      hookToken_(surroundings_.secrets, std::string(server::HTTPToken::kHookAccount)),
      analytics_({.appDefaults = *appDefaults_,
                  .paths = surroundings_.paths,
                  .sink = surroundings_.analyticsSink,
                  .main = surroundings_.main,
                  .clock = surroundings_.clock,
                  .device = diagnostics::AnalyticsDevice::current(account::DesktopClientMetadata::version(),
                                                                  account::DesktopClientMetadata::build(),
                                                                  surroundings_.environment)}),
      credentials_(platform::Defaults::kAppSuiteName, surroundings_.secrets),
      auth_({.credentialStore = credentials_,
             .appDefaults = *appDefaults_,
             .http = surroundings_.http,
             .background = surroundings_.background,
             .notifications = notifications_,
             .analytics = analytics_,
             .serviceOrigin = webServiceOrigin(),
             .deviceId = account::DesktopDeviceIdentity(surroundings_.paths, *standardDefaults_).id()}),
      crashDiagnostics_(*appDefaults_, analytics_, surroundings_.main, surroundings_.clock,
                        account::DesktopClientMetadata::version(), account::DesktopClientMetadata::build()),
      breadcrumbs_(surroundings_.paths.appDataFolder(), surroundings_.clock, surroundings_.background),
      appHealthRecorder_(std::make_shared<diagnostics::AnalyticsAppHealthRecorder>(analytics_)),
      storage_(surroundings_.paths, *appDefaults_, surroundings_.clock),
      sessionsFile_(storage_),
      mascots_(storage_),
      sessions_(sessionsFile_, [applications = platform::RunningApplications()](
                                   std::int32_t pid) { return applications.bundleIdentifier(pid); }, &surroundings_.main),
      databaseQueue_("token-ledger", surroundings_.background),
      grokBridgeQueue_("grok-acp", surroundings_.background, surroundings_.main),
      database_(openDatabase(storage_, surroundings_.clock)),
      claudeAccounts_(*appDefaults_, surroundings_.paths.home(), notifications_),
      focus_(std::make_unique<FocusServices>(FocusServices::Surroundings{.main = surroundings_.main,
                                                                         .background = surroundings_.background,
                                                                         .clock = surroundings_.clock,
                                                                         .paths = surroundings_.paths,
                                                                         .environment = surroundings_.environment,
                                                                         .resourceFolder = surroundings_.resourceFolder,
                                                                         .appDefaults = *appDefaults_,
                                                                         .processRunner = surroundings_.processRunner,
                                                                         .http = surroundings_.http,
                                                                         .windows = surroundings_.windows,
                                                                         .sessions = sessions_,
                                                                         .claudeAccounts = claudeAccounts_,
                                                                         .analytics = analytics_})),
      portFiles_(surroundings_.paths.tovixHome(), surroundings_.processId),
      trafficCapture_(surroundings_.paths.appDataFolder(), surroundings_.clock, surroundings_.background) {
  auto& main = surroundings_.main;
  const auto& clock = surroundings_.clock;
  const auto& home = surroundings_.paths.home();
  createMascotMedia();
  catalog_ = std::make_unique<AppCatalog>(AppCatalog::Dependencies{
      .appDefaults = *appDefaults_,
      .appSettings = appSettings_,
      .analytics = analytics_,
      .runtimeManager = [this]() -> apps::AppRuntimeManager* { return apps_ ? &apps_->manager() : nullptr; },
      .setupGate = [this] { return desktopSetupGate(); },
      .setupAllowedDeveloperAppIds =
          [this]() -> const std::set<std::string>& { return starterSelection_->setupAllowedDeveloperAppIds(); },
      .clearActiveAgentState = [this](const std::string& appId) { clearActiveAgentState(appId); }});
  starterSelection_ = std::make_unique<OnboardingStarterSelection>(OnboardingStarterSelection::Dependencies{
      .catalog = *catalog_, .startRuntimeForCurrentSetupGate = [this] { startRuntimeForCurrentSetupGate(); }});
  if (database_)
    ledger_ = account::TokenLedger::create(database_, {.main = main,
                                                       .database = databaseQueue_,
                                                       .clock = clock,
                                                       .startOfDay = platform::startOfLocalDay,
                                                       .transcripts = agents::TranscriptFiles({home / ".claude"})});
  plans_ = control::PlanFileLoader::create({.main = main,
                                           .background = surroundings_.background,
                                           .home = home,
                                           .configurationFolders = [this] {
                                             std::vector<std::filesystem::path> folders;
                                             for (const auto& account : claudeAccounts_.accounts())
                                               folders.emplace_back(account.configDir);
                                             return folders;
                                           }});
  if (database_) {
    notificationStore_ = control::NotificationStore::create(
        {main, clock, plans_, claudeAccounts_},
        std::shared_ptr<platform::DatabaseQueue>(database_, &database_->dbQueue()));
    control_ = std::make_unique<control::NotificationControlComposition>(
        control::NotificationControlComposition::Inputs{.main = main,
                                                        .clock = clock,
                                                        .store = notificationStore_,
                                                        .sessionReader = focus_->sessionReader(),
                                                        .sessionSurface = focus_->sessionSurface(),
                                                        .terminalFocusChannel = focus_->channel(),
                                                        .notifications = notifications_});
  }
  createHookInstallers();
  createPluginInstallers();
  createAppHealth();
  server_ = server::LocalServer::create({.main = main,
                                         .appDefaults = *appDefaults_,
                                         .listeners = surroundings_.listeners,
                                         .portFiles = portFiles_,
                                         .hookDiagnostics = hookDiagnostics_,
                                         .crashDiagnostics = crashDiagnostics_,
                                         .clock = clock,
                                         .apiToken = apiToken_,
                                         .hookToken = hookToken_},
                                        surroundings_.serverConfig);
  connectors_ = agents::ConnectorRegistry::create({.main = main, .clock = clock, .diagnostics = hookDiagnostics_});
  hotkeys_ = std::make_unique<app::GlobalHotkeyManager>(main, clock, *appDefaults_, keyboardLayout_,
                                                        surroundings_.keyboardTap, surroundings_.pointerIntents);
  createAgentSources();
  BuiltInApps::registerNativeSurfaces(nativeSurfaces_, clock);
  if (control_)
    apps_ = std::make_unique<AppsServices>(AppsServices::Surroundings{.main = main,
                                                                      .clock = clock,
                                                                      .appSupportDir = storage_.appSupportDir(),
                                                                      .claudeAccounts = claudeAccounts_,
                                                                      .notificationStore = *notificationStore_,
                                                                      .control = *control_,
                                                                      .sessions = sessions_,
                                                                      .tokenLedger = ledger_,
                                                                      .connectors = connectors_,
                                                                      .analytics = analytics_,
                                                                      .nativeSurfaces = nativeSurfaces_,
                                                                      .panels = surroundings_.panels,
                                                                      .appDefaults = *appDefaults_,
                                                                      .screens = surroundings_.screens,
                                                                      .answersInteractions =
                                                                          surroundings_.answersInteractions,
                                                                      .isMascotPaused =
                                                                          [this] {
                                                                            return mascotPause_.pausedSince()
                                                                                .has_value();
                                                                          },
                                                                      .isPausedAppId =
                                                                          [this](const std::string& appId) {
                                                                            return isPaused(appId);
                                                                          },
                                                                      .settingsContextForApp =
                                                                          [this](const apps::TovixSystemApp& app) {
                                                                            return appSettings_.makeSettingsContext(
                                                                                app);
                                                                          },
                                                                      .commandRouteChanged =
                                                                          [this](const auto& route) {
                                                                            hotkeys_->setSurfaceCommandRoute(route);
                                                                          }});
  if (apps_) {
    builtIns_ = std::make_unique<BuiltInApps>(BuiltInApps::Surroundings{.main = main,
                                                                        .background = surroundings_.background,
                                                                        .clock = clock,
                                                                        .paths = surroundings_.paths,
                                                                        .environment = surroundings_.environment,
                                                                        .storage = storage_,
                                                                        .appDefaults = *appDefaults_,
                                                                        .standardDefaults = *standardDefaults_,
                                                                        .claudeAccounts = claudeAccounts_,
                                                                        .analytics = analytics_});
    for (const auto& app : builtIns_->apps()) apps_->manager().registerApp(app);
    runNativeAppsOnlyMigration();
    interactionAnalytics_ = store::AppStoreInteractionAnalyticsCoordinator::make(
        {.interactionObserver = apps_->bus(),
         .resolutionObserver = control_->interactionSurface(),
         .clock = clock,
         .track = [&analytics = analytics_](diagnostics::AnalyticsEvent event,
                                            const diagnostics::AnalyticsProperties& properties) {
           analytics.track(event, properties);
         },
         .responseOrigin = [this] { return currentResponseOrigin_; }});
    interactionAnalytics_->install();
    environmentInput_ = AppStoreEnvironmentInputCoordinator::make({.environmentMonitor = *environmentMonitor_,
                                                                   .bus = apps_->bus(),
                                                                   // The mascot's overlay is not built yet.
                                                                   .overlayRuntimeSurface = [] { return nullptr; },
                                                                   .mainLoop = main,
                                                                   .clock = clock});
    wireHotkeyCommands();
  }
  createHotkeyRouting();
  activeMascot_ = std::make_unique<ActiveMascotSelection>(ActiveMascotSelection::Dependencies{
      .defaults = *appDefaults_,
      .library = mascots_,
      .clock = clock,
      .accountUserId =
          [this] {
            const auto& bound = accountStorage_->accountDatabaseUserId();
            return bound ? bound : storage_.currentUserId();
          },
      .setSelectedMascot = [this](const auto& mascot) { analytics_.setSelectedMascot(mascot); },
      .setVisibleMascot = [this](const auto& mascot) { analytics_.setVisibleMascot(mascot); },
      .bus = apps_ ? &apps_->bus() : nullptr});
  createAccountStorage();
  createOverlayControls();
  lifecycle_ = AppStoreLifecycleCoordinator::make(
      {.workspaceNotifications = notifications_, .appNotifications = notifications_, .mainLoop = main, .clock = clock});

  reconciler_ = agents::AgentSessionReconciler::create(
      sessions_, agents::AgentSessionReconciliationPolicy::defaults(),
      {.main = main,
       .background = surroundings_.background,
       .clock = clock,
       .processNames = [detector = agents::AgentProcessDetector("/proc")] { return detector.runningProcessNames(); }},
      // Sessions it ended leave the agents' statistics.
      [control = control_.get()] {
        if (control) control->syncAgentStats();
      });

  router_ = server::LocalHookRouter::create(
      *server_, *connectors_, {.main = main, .diagnostics = hookDiagnostics_, .analytics = analytics_, .clock = clock});
  installDebugHandlers();
  prepareConnectionDoctors();
  agentPages_ = std::make_unique<AgentPagesServices>(
      AgentPagesServices::Dependencies{.store = *this,
                                       .hookInstallers = hookInstallers_,
                                       .pluginInstallers = pluginInstallers_,
                                       .claudeAccounts = claudeAccounts_,
                                       .analytics = analytics_,
                                       .hookDiagnostics = hookDiagnostics_,
                                       .clipboard = surroundings_.clipboard,
                                       .main = main,
                                       .background = surroundings_.background,
                                       .clock = clock,
                                       .home = surroundings_.paths.home(),
                                       .chooseFolder = surroundings_.chooseFolder});
}

AppStore::~AppStore() {
  stop();
  notifications_.removeObserver(claudeAccountsObserver_);
}

void AppStore::createAgentSources() {
  auto& main = surroundings_.main;
  const auto& clock = surroundings_.clock;
  const auto& home = surroundings_.paths.home();
  const auto monitoringMode = agents::resolveSessionMonitoringMode(surroundings_.environment, *appDefaults_,
                                                                   agents::SessionMonitoringMode::events);

  claudeCode_ = agents::ClaudeCodeSource::create(
      monitoringMode, {.main = main,
                       .clock = clock,
                       .notifications = notifications_,
                       .accounts = claudeAccounts_,
                       .interruptObserver = {main, surroundings_.background, clock,
                                             std::make_shared<agents::TranscriptFiles>(std::vector{home / ".claude"})},
                       .monitorFactory = agents::InertClaudeSessionMonitor::factory()});
  codex_ = agents::CodexSource::create(
      {.main = main,
       .clock = clock,
       .monitorFactory = agents::InertCodexSessionMonitor::factory(),
       .monitoringMode = monitoringMode,
       .sessionsRoot = agents::CodexSessionMonitor::defaultSessionsRoot(surroundings_.environment, home),
       .terminalFocus = focus_->terminalFocus()});
  kimiCode_ = agents::KimiCodeSource::create({.main = main, .clock = clock, .terminalFocus = focus_->terminalFocus()});
  cursor_ = agents::CursorSource::create({.main = main, .clock = clock});
  const agents::LocalBinaryResolver programs(platform::Paths::lookupIn(surroundings_.environment)("PATH"), home);
  grokBuild_ = agents::GrokBuildSource::create(
      {.main = main,
       .clock = clock,
       .bridge = agents::GrokACPBridge::create({.executable = agents::GrokACPBridge::resolveExecutable(programs),
                                                .queue = grokBridgeQueue_,
                                                .main = main,
                                                .launch = &agents::GrokACPChildProcess::launch,
                                                .appVersion = account::DesktopClientMetadata::version()}),
       .terminalFocus = focus_->terminalFocus()});
  openCode_ = agents::OpenCodeSource::create({.main = main,
                                               .clock = clock,
                                               .intake = server::openCodeIntake(server_),
                                               .refreshPluginToken = [plugins = pluginInstallers_] {
                                                 if (plugins->openCode().isInstalled()) plugins->tokenFile().write();
                                               }});
  hermes_ = agents::HermesSource::create(
      {.main = main,
       .clock = clock,
       .intake = server::hermesIntake(server_),
       .isPluginInstalled = [plugins = pluginInstallers_] { return plugins->hermes().isInstalled(); },
       .writePluginTokenFile = [plugins = pluginInstallers_] { plugins->tokenFile().write(); }});
  // The order decides which connector takes a hook that several accept.
  connectors_->registerConnector(claudeCode_);
  connectors_->registerConnector(codex_);
  connectors_->registerConnector(kimiCode_);
  connectors_->registerConnector(grokBuild_);
  connectors_->registerConnector(openCode_);
  connectors_->registerConnector(cursor_);
  connectors_->registerConnector(hermes_);
}

void AppStore::createAccountStorage() {
  const auto reloadFor = [](auto reload, auto clear) {
    return [reload, clear](const std::optional<std::string>& userId) { userId ? reload(*userId) : clear(); };
  };
  accountStorage_ = std::make_unique<AccountStorageTransition>(AccountStorageTransition::Dependencies{
      .main = surroundings_.main,
      .background = surroundings_.background,
      .storage = storage_,
      .clock = surroundings_.clock,
      .appDefaults = *appDefaults_,
      .setupRecord = setupRecord_,
      .database = database_,
      .bindings = {.bindNotifications =
                       [this](const std::shared_ptr<account::AppDatabase>& database) {
                         if (notificationStore_ && database)
                           notificationStore_->switchDatabase(
                               std::shared_ptr<platform::DatabaseQueue>(database, &database->dbQueue()));
                       },
                   .bindTokenLedger =
                       [this](const std::shared_ptr<account::AppDatabase>& database) {
                         if (ledger_) ledger_->rebind(database);
                       },
                   .reloadMascots =
                       reloadFor([this](const std::string& userId) { mascots_.reloadFromStorage(userId); },
                                 [this] { mascots_.clearInMemoryLibrary(); }),
                   .reloadSessions =
                       reloadFor([this](const std::string& userId) { sessions_.reloadFromStorage(userId); },
                                 [this] { sessions_.clearInMemorySessions(); }),
                   .restoreActiveMascot =
                       [this](const std::optional<std::string>& userId) {
                         activeMascot_->setActiveMascotId(
                             userId ? ActiveMascotSelection::loadStoredActiveMascotId(*appDefaults_, *userId)
                                    : std::nullopt);
                       },
                   .reconcileOrphanedPendingNotifications =
                       [this](const std::string& userId) { reconcileOrphanedPendingNotifications(userId); }},
      .clearSetupAllowance = [this] { starterSelection_->clearSetupAllowedDeveloperAppIds(); },
      .startRuntimeForCurrentSetupGate = [this] { startRuntimeForCurrentSetupGate(); }});
  setupCompletion_ = std::make_unique<DesktopSetupCompletion>(DesktopSetupCompletion::Dependencies{
      .storage = *accountStorage_,
      .setupRecord = setupRecord_,
      .clearSetupAllowance = [this] { starterSelection_->clearSetupAllowedDeveloperAppIds(); },
      .startRuntimeForCurrentSetupGate = [this] { startRuntimeForCurrentSetupGate(); }});
}

void AppStore::reconcileOrphanedPendingNotifications(const std::string& userId) {
  try {
    const auto database = account::AppDatabase::open(storage_, userId, surroundings_.clock);
    control::NotificationRepository(std::shared_ptr<platform::DatabaseQueue>(database, &database->dbQueue()),
                                    surroundings_.clock)
        .reconcileOrphanedPending();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("Failed to reconcile stale pending notifications for signed-out user: ") +
                          error.what());
  }
}

platform::Task<void> AppStore::settleAccountAfterLaunch() {
  const auto previousUserId = auth_.userId();
  bool accountChanged = false;
  if (co_await auth_.validateStoredSessionOnLaunch() == account::StoredSessionValidation::cleared)
    accountStorage_->resetDesktopOnboardingAfterSignOut(previousUserId, /*clearSetupCompletion=*/false);
  else if (const auto userId = auth_.userId(); auth_.isSignedIn() && userId && !userId->empty()) {
    breadcrumbs_.mark("runtime.prepare_account_storage.begin");
    accountChanged = co_await accountStorage_->prepareAccountStorageAfterSignIn(*userId);
    breadcrumbs_.mark("runtime.prepare_account_storage.end", {{"account_changed", accountChanged}});
  }
  accountSettled_ = accountChanged;
  for (auto& settled : std::exchange(whenAccountSettled_, {})) settled(accountChanged);
}

void AppStore::wireHotkeyCommands() {
  auto& hotkeys = *hotkeys_;
  auto& router = apps_->commandRouter();
  auto& presenter = apps_->surfacePresenter();
  hotkeys.onSurfaceCommand = [&router](apps::TovixSurfaceCommand command) { router.route(command); };
  hotkeys.onFocusedSurfaceCommand = [&router](apps::TovixSurfaceCommand command, const std::string& surfaceID) {
    return router.route(command, surfaceID);
  };
  hotkeys.onExternalSurfaceKeyboardIntent = [&presenter] { presenter.handleExternalSurfaceKeyboardIntent(); };
  hotkeys.onSurfacePointerIntent = [&presenter](platform::ScreenLocation at) {
    presenter.handlePointerIntent({at.x, at.y});
  };
}

void AppStore::createHotkeyRouting() {
  if (!control_) return;
  hotkeyRouter_ = focus::ControlHotkeyRouter::make(
      {.hotkeyManager = *hotkeys_,
       .sessionSwitcherStore = sessionSwitcher_,
       .sessionSurface = focus_->sessionSurface(),
       .interactionSurface = control_->interactionSurface(),
       .focusSurface = [this] { return controlFocusSurface(); },
       // The overlay's panels are not built yet: nothing shows or expands.
       .callbacks = {.showExpandedRequest = [] {},
                     .showExpandedAsk = [](const platform::Uuid&) {},
                     .showSessionSwitcher = [] {},
                     .updateSessionSwitcher = [] {},
                     .dismissSessionSwitcher = [] {},
                     .isExpandedInteractionActive = [] { return false; }},
       .track = [this](diagnostics::AnalyticsEvent event,
                       const diagnostics::AnalyticsProperties& properties) { analytics_.track(event, properties); },
       .answerAsShortcutOnMascotCard =
           [this](const std::function<void()>& answer) {
             using Origin = AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;
             const auto previous = std::exchange(currentResponseOrigin_,
                                                 Origin{.surface = Origin::Surface::mascotCard, .isShortcut = true});
             answer();
             currentResponseOrigin_ = previous;
           }});
  // No app menu wiring exists yet, so the router's host surfaces are
  // registered here, once.
  if (apps_) apps_->commandRegistry().add(hotkeyRouter_->surfaceCommandRegistrations());
  hotkeySync_ = AppStoreHotkeySyncCoordinator::make(
      {.router = {.wire = [router = hotkeyRouter_.get()] { router->wire(); },
                  .handleSessionPhasesChanged =
                      [router = hotkeyRouter_.get()] { router->handleSessionPhasesChanged(); }},
       .sessionPhasesChanged = sessions_.onPhasesChanged,
       .lifecycleEvents = control_->interactionSurface().lifecycleEvents(),
       .activeSessionCount = [this] { return focus_->sessionReader().activeSessions().size(); },
       .setHotkeyActiveSessionCount = [this](std::int32_t count) { hotkeys_->shared().activeSessionCount = count; },
       // The mascot's overlay is not built yet.
       .mascotRuntimeSurface = [] { return static_cast<MascotOverlayRuntimeSurface*>(nullptr); },
       .callbacks = {.repositionForToast = [] {}, .surfaceParticipantsChanged = [] {}}});
  hotkeySync_->install();
}

std::optional<control::ControlFocusSurface> AppStore::controlFocusSurface() {
  if (!control_) return std::nullopt;
  return std::make_optional<control::ControlFocusSurface>(
      control_->interactionSurface(), focus_->sessionReader(), control_->interactionActionRouter(), focus_->channel(),
      [this] { hotkeys_->toggleFocus(); }, [this] { return isDashboardVisible_(); },
      [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
        analytics_.track(event, properties);
      });
}

apps::AssistantEventIngestionStatus AppStore::assistantEventIngestionStatus() const {
  return apps::AppRuntimeManager::assistantEventIngestionStatus(connectors_->hasActiveLocalHookConnector(),
                                                                server_->port(), codex_ && codex_->isMonitorRunning());
}

void AppStore::whenAccountSettled(std::function<void(bool accountChanged)> settled) {
  if (!accountSettled_) {
    whenAccountSettled_.push_back(std::move(settled));
    return;
  }
  surroundings_.main.post([settled = std::move(settled), changed = *accountSettled_] { settled(changed); });
}

void AppStore::clearActiveAgentState(const std::string& pausedAppId) {
  const auto agent = agents::agentSourceForAppId(pausedAppId);
  if (!agent) return;
  std::set<std::string> sessionIds;
  for (const auto& session : sessions_.activeSessions())
    if (session.agentSource == *agent) sessionIds.insert(session.id);
  if (notificationStore_) {
    for (const auto& sessionId : sessionIds)
      for (const auto& id : notificationStore_->activeInteractions().matchingIDsForSession(sessionId))
        notificationStore_->interactionResolutionChannel().silentRemove(id);
  }
  sessions_.endSessions(sessionIds);
  if (control_) control_->syncAgentStats();
}

void AppStore::runNativeAppsOnlyMigration() {
  std::set<std::string, std::less<>> registered;
  for (const auto& app : apps_->manager().registeredApps()) registered.insert(app->id());
  customAppsNoticeDue_ = store::NativeAppsOnlyMigration::runIfNeeded(
      registered, *appDefaults_, *standardDefaults_,
      storage_.appSupportDir() / store::NativeAppsOnlyMigration::kInstalledPackagesFolder,
      store::NativeAppsOnlyMigration::workspacesDirectory(surroundings_.paths),
      store::NativeAppsOnlyMigration::systemFileManager());
}

void AppStore::prepareConnectionDoctors() {
  doctorServer_ = std::make_unique<doctor::LocalServerDoctorLink>(*server_);
  refreshClaudeAccountsSnapshot();
  claudeAccountsObserver_ =
      notifications_.addObserver(agents::ClaudeAccountRegistry::accountsChanged, surroundings_.main,
                                 [this](const platform::Notification&) { refreshClaudeAccountsSnapshot(); });
}

std::shared_ptr<doctor::ConnectionDoctor> AppStore::newConnectionDoctor() {
  doctor::ConnectionDoctor::NoticeReading notices;
  if (control_) {
    auto& surface = control_->notificationCenterSurface();
    notices.totalCount = [&surface] { return surface.totalCount(); };
    notices.latest = [&surface]() -> std::optional<doctor::LatestNotice> {
      auto newest = surface.latest();
      if (!newest) return std::nullopt;
      return doctor::LatestNotice{newest->createdAt, std::string(control::rawValue(newest->category))};
    };
  }
  return std::make_shared<doctor::ConnectionDoctor>(doctor::ConnectionDoctor::Dependencies{
      .main = surroundings_.main,
      .background = surroundings_.background,
      .clock = surroundings_.clock,
      .paths = surroundings_.paths,
      .appDefaults = *appDefaults_,
      .server = *doctorServer_,
      .hookDiagnostics = hookDiagnostics_,
      .http = surroundings_.http,
      .processes = surroundings_.processRunner,
      .installers = doctorInstallers(),
      .notices = std::move(notices),
      .isAppPaused = [this](const std::string& appId) { return isPaused(appId); },
      .runningProcessNames = [detector = agents::AgentProcessDetector("/proc")] {
        return detector.runningProcessNames();
      }});
}

doctor::ConnectionDoctorView::Services AppStore::connectionDoctorViewServices() {
  return {.main = surroundings_.main,
          .makeDoctor = [this] { return newConnectionDoctor(); },
          .makeReport =
              [this](const doctor::ConnectionDoctor& doctor) {
                return std::make_unique<doctor::DoctorDebugReport>(makeDoctorDebugReport(doctor));
              },
          .lastHookInstallError = [this] { return hookHealth_.lastHookInstallError(); },
          .clipboard = surroundings_.clipboard};
}

doctor::DoctorInstallers AppStore::doctorInstallers() const {
  return bindDoctorInstallers(hookInstallers_, pluginInstallers_, claudeAccountsSnapshot_);
}

void AppStore::refreshClaudeAccountsSnapshot() {
  std::vector<ClaudeAccountsSnapshot::Account> accounts;
  for (const auto& account : claudeAccounts_.extraAccounts())
    accounts.push_back({.id = account.id, .label = account.label, .configDir = account.configDir});
  claudeAccountsSnapshot_->set(std::move(accounts));
}

void AppStore::installDebugHandlers() {
  server_->callbacks().onSessionsSnapshotRequested =
      [this](std::function<void(server::SessionsSnapshotResponse)> reply) {
        reply(buildSessionsSnapshot(sessions_.sessions(), ledger_.get(), surroundings_.clock.now()));
      };
  // Any holder of the API token could ask, plug-ins included: the debug
  // report leaves the machine only from the doctor's card, once the user has
  // read it.
  server_->callbacks().onConnectionDoctorReportRequested =
      [](std::function<void(server::ConnectionDoctorReportResponse)> reply) {
        reply({.status = "error", .error = "report-needs-review"});
      };
}

void AppStore::start() {
  if (std::exchange(isRunning_, true)) return;
  trafficCapture_.prepareStorage();
  const auto now = surroundings_.clock.now();
  analytics_.start();
  analytics_.trackDailyActiveIfNeeded(now);
  crashDiagnostics_.startCurrentRun(analytics_.sessionId(), now);
  if (control_) control_->syncAgentStats();
  if (environmentInput_) environmentInput_->install();
  // Both tokens are read once here, so the I/O threads never wait on the
  // secret store.
  apiToken_.current();
  router_->wire();
  try {
    server_->start();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("LocalServer failed to start during startup: ") + error.what());
  }
  // The server listens first: nothing local waits on the web service.
  platform::spawn(surroundings_.main, settleAccountAfterLaunch(), [](platform::Outcome<void>) {});
  try {
    startAppsRuntime();
    platform::consoleLine("EventBus ready");
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("EventBus failed to start: ") + error.what());
  }
  syncLaunchHooks();
  mascotMedia_->evictStaleMedia();
  appHealth_->refresh(codingAppIds_, diagnostics::AppHealthRefreshReason::appLaunch);
  if (!desktopSetupGate().requiresSetup()) {
    hotkeys_->start();
    focus_->ideExtensions().refresh(focus::IDEExtensionStatusStore::RefreshReason::startup, /*force=*/true,
                                    /*syncRuntimeGate=*/true, /*upgradeIfInstalled=*/true);
  }
  installLifecycleObservers();
  isReady_ = true;
  diagnostics::TovixDeveloperTimeline::current().emit({"runtime.ready"}, {.source = "app-store"});
}

void AppStore::startAppsRuntime() {
  if (apps_) apps_->start();
  activeMascot_->publishActiveMascotIdentity(std::nullopt, activeMascot_->activeMascotId());
  reconciler_->start(kReconcileInterval);
  if (!connectorRetryObserver_)
    connectorRetryObserver_ = std::make_unique<platform::SystemWakeObserver>(
        platform::SystemWakeObserver::Dependencies{.mainLoop = surroundings_.main,
                                                   .busAddress = surroundings_.systemBusAddress},
        [connectors = std::weak_ptr(connectors_)] {
          if (const auto registry = connectors.lock()) registry->retryInactiveDemandedConnectors();
        });
  environmentMonitor_->start();
}

void AppStore::installLifecycleObservers() {
  lifecycle_->installForegroundReconcileObserver(
      {.reconcileSessions = [reconciler = reconciler_] { reconciler->reconcileIfNeeded(); },
       .isHotkeyActive = [this] { return hotkeys_->isActive(); },
       .canStartForeground = [this] { return !desktopSetupGate().requiresSetup(); },
       .startForeground = [this] { hotkeys_->start(); }});
  lifecycle_->installTerminationObserver([this] { stop(); });
}

void AppStore::startRuntimeForCurrentSetupGate() {
  if (!isRunning_) return;
  try {
    if (apps_) apps_->start();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("Apps did not start: ") + error.what());
  }
  activeMascot_->updateAnalyticsSelectedMascot(activeMascot_->activeMascotId());
  activeMascot_->publishActiveMascotIdentity(std::nullopt, activeMascot_->activeMascotId());
  reconciler_->start(kReconcileInterval);
  connectors_->retryInactiveDemandedConnectors();
}

void AppStore::createHookInstallers() {
  std::map<std::string, bool> flags;
  for (const auto& id : agents::HookInstallers::agentIds()) {
    const auto key = agents::HookDisabledFlags::key(id);
    flags[key] = appDefaults_->boolValue(key);
  }
  hookInstallers_ = agents::HookInstallers::create({.home = surroundings_.paths.home(),
                                                    .programFolder = surroundings_.programFolder,
                                                    .environment = platform::Paths::lookupIn(surroundings_.environment),
                                                    .disabledFlags = std::move(flags),
                                                    .storeFlag = defaultsSetter()});
}

void AppStore::createPluginInstallers() {
  pluginInstallers_ = AgentPluginInstallers::create(
      {.home = surroundings_.paths.home(),
       .tovixHome = surroundings_.paths.tovixHome(),
       .programFolder = surroundings_.programFolder,
       .environment = platform::Paths::lookupIn(surroundings_.environment),
       .processes = surroundings_.processRunner,
       .hookInstallers = hookInstallers_,
       .apiToken = [token = apiToken_.current()] { return token; },
       .recordOpenCodeDisabled = [store = defaultsSetter()](bool disabled) {
         store(std::string(agents::OpenCodePluginInstaller::kExplicitlyDisabledKey), disabled);
       }});
}

void AppStore::createAppHealth() {
  auto probes = CodingAppHealthProbes::create(
      {.hookInstallers = hookInstallers_,
       .pluginInstallers = pluginInstallers_,
       .extraClaudeAccounts = [accounts = claudeAccountsSnapshot_] { return accounts->extraAccounts(); },
       .codexSessionsRoot =
           agents::CodexSessionMonitor::defaultSessionsRoot(surroundings_.environment, surroundings_.paths.home()),
       // The hook diagnostics live on the main loop: ask it and wait; a loop
       // that has stopped never answers, and then no event counts as seen.
       .hermesHookSeen =
           [&main = surroundings_.main, &ring = hookDiagnostics_, alive = std::weak_ptr<const bool>(alive_)] {
             auto answer = std::make_shared<std::promise<bool>>();
             auto seen = answer->get_future();
             main.post([&ring, alive, answer] {
               answer->set_value(alive.lock() && CodingAppHealthProbes::showsHermesEvent(ring.entries()));
             });
             return seen.wait_for(kHermesHookLookupLimit) == std::future_status::ready && seen.get();
           },
       .clock = surroundings_.clock});
  for (const auto& probe : probes) codingAppIds_.push_back(probe->appId());
  appHealth_ = std::make_unique<diagnostics::AppHealthSnapshotStore>(
      diagnostics::AppHealthSnapshotStore::Dependencies{.probes = std::move(probes),
                                                        .analytics = appHealthRecorder_,
                                                        .breadcrumbs = breadcrumbs_,
                                                        .main = surroundings_.main,
                                                        .background = surroundings_.background,
                                                        .clock = surroundings_.clock});
}

std::function<void(const std::string& key, bool value)> AppStore::defaultsSetter() {
  return [&main = surroundings_.main, defaults = std::weak_ptr<platform::Defaults>(appDefaults_)](
             const std::string& key, bool value) {
    main.post([defaults, key, value] {
      if (const auto stored = defaults.lock()) stored->set(key, value);
    });
  };
}

void AppStore::syncLaunchHooks() {
  std::vector<std::filesystem::path> extraAccounts;
  for (const auto& account : claudeAccounts_.extraAccounts()) extraAccounts.emplace_back(account.configDir);
  auto& main = surroundings_.main;
  surroundings_.background.post([&main, alive = std::weak_ptr<const bool>(alive_), health = &hookHealth_,
                                 installers = hookInstallers_, plugins = pluginInstallers_,
                                 extraAccounts = std::move(extraAccounts)] {
    auto failures = installers->syncLaunchHooks(extraAccounts).failures;
    try {
      if (plugins->openCode().isInstalled()) plugins->openCode().install();
    } catch (const std::exception& error) {
      failures.push_back({agents::AgentSource::openCode, error.what()});
    }
    main.post([alive, health, failures = std::move(failures)] {
      if (alive.lock()) health->recordLaunch(failures);
    });
  });
}

void AppStore::uninstall(std::function<void(const agents::UninstallReport&)> finished,
                           std::function<void()> quit) {
  std::vector<agents::ClaudeAccountFolder> accounts;
  for (const auto& account : claudeAccounts_.extraAccounts())
    accounts.push_back({.id = account.id, .label = account.label, .configDir = account.configDir});
  auto uninstaller = std::make_shared<agents::Uninstaller>(
      makeAppUninstaller({.hookInstallers = hookInstallers_,
                          .pluginInstallers = pluginInstallers_,
                          .extensionInstaller = focus_->extensionInstaller(),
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

doctor::DoctorDebugReport AppStore::makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const {
  const auto version = account::DesktopClientMetadata::version();
  const auto build = account::DesktopClientMetadata::build();
  return doctor::DoctorDebugReport(
      {.doctor = doctor,
       .serviceOrigin = webServiceOrigin(),
       .appVersion = version + " (" + build + ")",
       .osVersion = diagnostics::AnalyticsDevice::current(version, build, surroundings_.environment).osVersion,
       .activeSessionCount = [this] { return static_cast<std::int64_t>(sessions_.activeSessions().size()); },
       // Nothing detects other hook tools or lists mascots here yet.
       .otherHookManagers = {},
       .mascots = {}});
}

void AppStore::stop() {
  if (!isRunning_ || std::exchange(stopped_, true)) return;
  lifecycle_->removeObservers();
  server_->callbacks().onSessionsSnapshotRequested = nullptr;
  server_->callbacks().onConnectionDoctorReportRequested = nullptr;
  reconciler_->stop();
  if (environmentInput_) environmentInput_->stop();
  if (interactionAnalytics_) interactionAnalytics_->stop();
  if (hotkeySync_) hotkeySync_->stop();
  if (apps_) apps_->stop();
  connectors_->stopAll();
  connectorRetryObserver_.reset();
  server_->stop();
  portFiles_.removeIfOwned();
  if (notificationStore_) notificationStore_->stop();
  sessions_.flushSave();
  hotkeys_->stop();
  mascotMedia_->close();
  const auto now = surroundings_.clock.now();
  analytics_.trackSessionEnd(now);
  crashDiagnostics_.markCleanExit(now);
  diagnostics::TovixDeveloperTimeline::current().flush();
}

void AppStore::createOverlayControls() {
  if (builtIns_) {
    auto& app = builtIns_->workWithMe();
    workWithMeLink_.reset(new MascotOverlayControls::WorkWithMeApp{
        .store = builtIns_->workWithMeStore(),
        .pause = [&app](const std::string& reason) { app.pause(reason); },
        .resume = [&app](const std::string& reason) { app.resume(reason); },
        .start = [&app](const apps::WorkFlow& flow, apps::WorkWithMeSystemApp::Entry entry) { app.start(flow, entry); }});
  }
  overlayControls_ = std::make_unique<MascotOverlayControls>(MascotOverlayControls::Dependencies{
      .pause = mascotPause_,
      .activeMascot = *activeMascot_,
      .mascots = mascots_,
      .clock = surroundings_.clock,
      // Installed configurations are upgraded when the library loads.
      .prepareForActivation = [this](const platform::Uuid& id) -> std::optional<mascot::SavedMascot> {
        const auto* saved = mascots_.mascot(id);
        return saved ? std::optional(*saved) : std::nullopt;
      },
      .startupMascotResolved = [this] { return startupMascotResolved_; },
      .syncActiveMascotIdentity =
          [this](const std::optional<nlohmann::json>& visible) { activeMascot_->syncActiveMascotIdentity(visible); },
      .republishResolvedInputs =
          [this] {
            if (!apps_) return;
            if (const auto& control = apps_->manager().mascotControl()) control->republishResolvedInputs();
          },
      .workWithMeApp = [this] { return workWithMeLink_.get(); },
      .isAppPaused = [this](const std::string& appId) { return catalog_->isPaused(appId); },
      .resumeSystemApp = [this](const std::string& appId,
                                const std::string& source) { catalog_->resumeSystemApp(appId, source); },
      .ownedMascots = [] { return static_cast<mascot::OwnedMascotLibrary*>(nullptr); },
      .refreshMascotNames = {},
      .applyOwnerMascotUpdatesNow = {},
      .track = [this](diagnostics::AnalyticsEvent event,
                      const diagnostics::AnalyticsProperties& properties) { analytics_.track(event, properties); }});
}

void AppStore::createMascotMedia() {
  const auto deviceId = account::DesktopDeviceIdentity(surroundings_.paths, *standardDefaults_).id();
  mascotMedia_ = std::make_unique<MascotMediaServices>(MascotMediaServices::Surroundings{
      .main = surroundings_.main,
      .background = surroundings_.background,
      .clock = surroundings_.clock,
      .paths = surroundings_.paths,
      .appSupportDir = storage_.appSupportDir(),
      .http = surroundings_.http,
      .appDefaults = *appDefaults_,
      .serviceOrigin = webServiceOrigin(),
      .requestContext = [this, deviceId]() -> std::optional<mascot::DesktopRequestContext> {
        if (!auth_.isSignedIn()) return std::nullopt;
        auto credential = credentials_.readActiveCredential();
        if (!credential) return std::nullopt;
        return mascot::DesktopRequestContext{.credential = std::move(*credential), .deviceId = deviceId};
      }});
  playerSurroundings_.emplace(mascotPlayerSurroundings(surroundings_.main, surroundings_.background,
                                                       surroundings_.clock, surroundings_.http, surroundings_.paths,
                                                       surroundings_.soundPlayers));
}

void AppStore::mascotReactionsFinished(const std::set<std::string>& requestIds) {
  if (!apps_) return;
  if (const auto& control = apps_->manager().mascotControl())
    control->inputArbiter().reactionFinished(requestIds, surroundings_.clock.now());
}

}  // namespace tovix::store
