#include "store/intake_module.h"

#include <map>
#include <string>

#include "account/desktop_client_metadata.h"
#include "agents/connectors/grok_acp_child_process.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/monitors/codex_session_monitor.h"
#include "agents/monitors/inert_session_monitor.h"
#include "agents/monitors/session_monitoring_mode.h"
#include "agents/transcript_files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "server/plugin_intakes.h"
#include "store/sessions_snapshot.h"

namespace tovix::store {

IntakeModule::IntakeModule(const Dependencies& dependencies)
    : surroundings_(dependencies.surroundings),
      claudeAccounts_(dependencies.claudeAccounts),
      apiToken_(surroundings_.secrets, std::string(server::HTTPToken::kApiAccount)),
      hookToken_(surroundings_.secrets, std::string(server::HTTPToken::kHookAccount)),
      portFiles_(surroundings_.paths.tovixHome(), surroundings_.processId),
      grokBridgeQueue_("grok-acp", surroundings_.background, surroundings_.main) {
  createInstallers(dependencies);
  server_ = server::LocalServer::create({.main = surroundings_.main,
                                         .appDefaults = dependencies.appDefaults,
                                         .listeners = surroundings_.listeners,
                                         .portFiles = portFiles_,
                                         .hookDiagnostics = dependencies.hookDiagnostics,
                                         .crashDiagnostics = dependencies.crashDiagnostics,
                                         .clock = surroundings_.clock,
                                         .apiToken = apiToken_,
                                         .hookToken = hookToken_},
                                        surroundings_.serverConfig);
  connectors_ = agents::ConnectorRegistry::create(
      {.main = surroundings_.main, .clock = surroundings_.clock, .diagnostics = dependencies.hookDiagnostics});
  createAgentSources(dependencies);
  router_ = server::LocalHookRouter::create(*server_, *connectors_,
                                            {.main = surroundings_.main,
                                             .diagnostics = dependencies.hookDiagnostics,
                                             .analytics = dependencies.analytics,
                                             .clock = surroundings_.clock});
  installDebugHandlers(dependencies);
}

IntakeModule::~IntakeModule() = default;

void IntakeModule::createInstallers(const Dependencies& dependencies) {
  auto& appDefaults = dependencies.appDefaults;
  std::map<std::string, bool> flags;
  for (const auto& id : agents::HookInstallers::agentIds()) {
    const auto key = agents::HookDisabledFlags::key(id);
    flags[key] = appDefaults.boolValue(key);
  }
  const auto& storeFlag = dependencies.storeFlag;
  hookInstallers_ = agents::HookInstallers::create({.home = surroundings_.paths.home(),
                                                    .programFolder = surroundings_.programFolder,
                                                    .environment = platform::Paths::lookupIn(surroundings_.environment),
                                                    .disabledFlags = std::move(flags),
                                                    .storeFlag = storeFlag});
  pluginInstallers_ = AgentPluginInstallers::create(
      {.home = surroundings_.paths.home(),
       .tovixHome = surroundings_.paths.tovixHome(),
       .programFolder = surroundings_.programFolder,
       .environment = platform::Paths::lookupIn(surroundings_.environment),
       .processes = surroundings_.processRunner,
       .hookInstallers = hookInstallers_,
       .apiToken = [token = apiToken_.current()] { return token; },
       .recordOpenCodeDisabled = [storeFlag](bool disabled) {
         storeFlag(std::string(agents::OpenCodePluginInstaller::kExplicitlyDisabledKey), disabled);
       }});
}

void IntakeModule::createAgentSources(const Dependencies& dependencies) {
  auto& main = surroundings_.main;
  const auto& clock = surroundings_.clock;
  const auto& home = surroundings_.paths.home();
  const auto monitoringMode = agents::resolveSessionMonitoringMode(
      surroundings_.environment, dependencies.appDefaults, agents::SessionMonitoringMode::events);
  const auto& terminalFocus = dependencies.terminalFocus;
  const auto claudeCode = agents::ClaudeCodeSource::create(
      monitoringMode, {.main = main,
                       .clock = clock,
                       .notifications = dependencies.notifications,
                       .accounts = dependencies.claudeAccounts,
                       .interruptObserver = {main, surroundings_.background, clock,
                                             std::make_shared<agents::TranscriptFiles>(std::vector{home / ".claude"})},
                       .monitorFactory = agents::InertSessionMonitor::claudeFactory()});
  codex_ = agents::CodexSource::create(
      {.main = main,
       .clock = clock,
       .monitorFactory = agents::InertSessionMonitor::codexFactory(),
       .monitoringMode = monitoringMode,
       .sessionsRoot = agents::CodexSessionMonitor::defaultSessionsRoot(surroundings_.environment, home),
       .terminalFocus = terminalFocus});
  const auto kimiCode = agents::KimiCodeSource::create({.main = main, .clock = clock, .terminalFocus = terminalFocus});
  const auto cursor = agents::CursorSource::create({.main = main, .clock = clock});
  const agents::LocalBinaryResolver programs(platform::Paths::lookupIn(surroundings_.environment)("PATH"), home);
  const auto grokBuild = agents::GrokBuildSource::create(
      {.main = main,
       .clock = clock,
       .bridge = agents::GrokACPBridge::create({.executable = agents::GrokACPBridge::resolveExecutable(programs),
                                                .queue = grokBridgeQueue_,
                                                .main = main,
                                                .launch = &agents::GrokACPChildProcess::launch,
                                                .appVersion = account::DesktopClientMetadata::version()}),
       .terminalFocus = terminalFocus});
  const auto openCode = agents::OpenCodeSource::create({.main = main,
                                                        .clock = clock,
                                                        .intake = server::openCodeIntake(server_),
                                                        .refreshPluginToken = [plugins = pluginInstallers_] {
                                                          if (plugins->openCode().isInstalled())
                                                            plugins->tokenFile().write();
                                                        }});
  const auto hermes = agents::HermesSource::create(
      {.main = main,
       .clock = clock,
       .intake = server::hermesIntake(server_),
       .isPluginInstalled = [plugins = pluginInstallers_] { return plugins->hermes().isInstalled(); },
       .writePluginTokenFile = [plugins = pluginInstallers_] { plugins->tokenFile().write(); }});
  // The order decides which connector takes a hook that several accept.
  connectors_->registerConnector(claudeCode);
  connectors_->registerConnector(codex_);
  connectors_->registerConnector(kimiCode);
  connectors_->registerConnector(grokBuild);
  connectors_->registerConnector(openCode);
  connectors_->registerConnector(cursor);
  connectors_->registerConnector(hermes);
}

void IntakeModule::installDebugHandlers(const Dependencies& dependencies) {
  server_->callbacks().onSessionsSnapshotRequested =
      [&sessions = dependencies.sessions, &ledger = dependencies.tokenLedger,
       &clock = surroundings_.clock](std::function<void(server::SessionsSnapshotResponse)> reply) {
        reply(buildSessionsSnapshot(sessions.sessions(), &ledger, clock.now()));
      };
  // Any holder of the API token could ask, plug-ins included: the debug
  // report leaves the machine only from the doctor's card, once the user has
  // read it.
  server_->callbacks().onConnectionDoctorReportRequested =
      [](std::function<void(server::ConnectionDoctorReportResponse)> reply) {
        reply({.status = "error", .error = "report-needs-review"});
      };
}

void IntakeModule::start() {
  apiToken_.current();
  router_->wire();
  try {
    server_->start();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("LocalServer failed to start during startup: ") + error.what());
  }
  connectorRetryObserver_ = std::make_unique<platform::SystemWakeObserver>(
      platform::SystemWakeObserver::Dependencies{.mainLoop = surroundings_.main,
                                                 .busAddress = surroundings_.systemBusAddress},
      [connectors = std::weak_ptr(connectors_)] {
        if (const auto registry = connectors.lock()) registry->retryInactiveDemandedConnectors();
      });
  syncLaunchHooks();
}

void IntakeModule::stop() {
  server_->callbacks().onSessionsSnapshotRequested = nullptr;
  server_->callbacks().onConnectionDoctorReportRequested = nullptr;
  connectors_->stopAll();
  connectorRetryObserver_.reset();
  server_->stop();
  portFiles_.removeIfOwned();
}

apps::AssistantEventIngestionStatus IntakeModule::assistantEventIngestionStatus() const {
  return apps::AppRuntimeManager::assistantEventIngestionStatus(connectors_->hasActiveLocalHookConnector(),
                                                                server_->port(), codex_->isMonitorRunning());
}

void IntakeModule::syncLaunchHooks() {
  std::vector<std::filesystem::path> extraAccounts;
  for (const auto& account : claudeAccounts_.extraAccounts()) extraAccounts.emplace_back(account.configDir);
  auto& main = surroundings_.main;
  surroundings_.background.post([&main, entry = lifetime_.entry(), health = &hookHealth_,
                                 installers = hookInstallers_, plugins = pluginInstallers_,
                                 extraAccounts = std::move(extraAccounts)] {
    auto failures = installers->syncLaunchHooks(extraAccounts).failures;
    plugins->refreshTokenFile();
    try {
      if (plugins->openCode().isInstalled()) plugins->openCode().install();
    } catch (const std::exception& error) {
      failures.push_back({agents::AgentSource::openCode, error.what()});
    }
    main.post([entry, health, failures = std::move(failures)] {
      if (entry.enter()) health->recordLaunch(failures);
    });
  });
}

}  // namespace tovix::store
