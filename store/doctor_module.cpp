#include "store/doctor_module.h"

#include <chrono>
#include <future>

#include "account/desktop_client_metadata.h"
#include "agents/monitors/codex_session_monitor.h"
#include "agents/sessions/agent_process_detector.h"
#include "platform/paths.h"
#include "store/coding_app_health_probes.h"
#include "store/doctor_installers_binding.h"

namespace tovix::store {

namespace {
constexpr std::chrono::seconds kHermesHookLookupLimit{1};
}  // namespace

DoctorModule::DoctorModule(const Dependencies& dependencies)
    : surroundings_(dependencies.surroundings),
      settings_(dependencies.settings),
      diagnostics_(dependencies.diagnostics),
      account_(dependencies.account),
      sessions_(dependencies.sessions),
      intake_(dependencies.intake),
      control_(dependencies.control),
      apps_(dependencies.apps),
      doctorServer_(std::make_unique<doctor::LocalServerDoctorLink>(intake_.server())) {
  createAppHealth(dependencies);
  refreshClaudeAccountsSnapshot();
  claudeAccountsObserver_ =
      settings_.notifications().addObserver(agents::ClaudeAccountRegistry::accountsChanged, surroundings_.main,
                                            [this](const platform::Notification&) { refreshClaudeAccountsSnapshot(); });
}

DoctorModule::~DoctorModule() { settings_.notifications().removeObserver(claudeAccountsObserver_); }

void DoctorModule::createAppHealth(const Dependencies& dependencies) {
  auto& ring = dependencies.diagnostics.hookDiagnostics();
  auto probes = CodingAppHealthProbes::create(
      {.hookInstallers = intake_.hookInstallers(),
       .pluginInstallers = intake_.pluginInstallers(),
       .extraClaudeAccounts = [accounts = claudeAccountsSnapshot_] { return accounts->extraAccounts(); },
       .codexSessionsRoot =
           agents::CodexSessionMonitor::defaultSessionsRoot(surroundings_.environment, surroundings_.paths.home()),
       // The hook diagnostics live on the main loop: ask it and wait; a loop
       // that has stopped never answers, and then no event counts as seen.
       .hermesHookSeen =
           [&main = surroundings_.main, &ring, entry = lifetime_.entry()] {
             auto answer = std::make_shared<std::promise<bool>>();
             auto seen = answer->get_future();
             main.post([&ring, entry, answer] {
               answer->set_value(entry.enter() && CodingAppHealthProbes::showsHermesEvent(ring.entries()));
             });
             return seen.wait_for(kHermesHookLookupLimit) == std::future_status::ready && seen.get();
           },
       .clock = surroundings_.clock});
  for (const auto& probe : probes) codingAppIds_.push_back(probe->appId());
  appHealth_ = std::make_unique<diagnostics::AppHealthSnapshotStore>(
      diagnostics::AppHealthSnapshotStore::Dependencies{.probes = std::move(probes),
                                                        .analytics = dependencies.diagnostics.appHealthRecorder(),
                                                        .breadcrumbs = dependencies.diagnostics.breadcrumbs(),
                                                        .main = surroundings_.main,
                                                        .background = surroundings_.background,
                                                        .clock = surroundings_.clock});
}

void DoctorModule::start() { appHealth_->refresh(codingAppIds_, diagnostics::AppHealthRefreshReason::appLaunch); }

doctor::ConnectionDoctor::NoticeReading DoctorModule::noticeReading() {
  auto& surface = control_.control().notificationCenterSurface();
  return {.totalCount = [&surface] { return surface.totalCount(); },
          .latest = [&surface]() -> std::optional<doctor::LatestNotice> {
            auto newest = surface.latest();
            if (!newest) return std::nullopt;
            return doctor::LatestNotice{newest->createdAt, std::string(control::rawValue(newest->category))};
          },
          .databaseProblem = account_.databaseProblem()};
}

std::shared_ptr<doctor::ConnectionDoctor> DoctorModule::newConnectionDoctor() {
  return std::make_shared<doctor::ConnectionDoctor>(doctor::ConnectionDoctor::Dependencies{
      .main = surroundings_.main,
      .background = surroundings_.background,
      .clock = surroundings_.clock,
      .paths = surroundings_.paths,
      .appDefaults = settings_.appDefaults(),
      .server = *doctorServer_,
      .hookDiagnostics = diagnostics_.hookDiagnostics(),
      .http = surroundings_.http,
      .processes = surroundings_.processRunner,
      .installers = doctorInstallers(),
      .notices = noticeReading(),
      .isAppPaused = [&catalog = apps_.catalog()](const std::string& appId) { return catalog.isPaused(appId); },
      .runningProcessNames = [detector = agents::AgentProcessDetector("/proc")] {
        return detector.runningProcessNames();
      }});
}

doctor::DoctorDebugReport DoctorModule::makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const {
  const auto version = account::DesktopClientMetadata::version();
  const auto build = account::DesktopClientMetadata::build();
  return doctor::DoctorDebugReport(
      {.doctor = doctor,
       .serviceOrigin = settings_.webServiceOrigin(),
       .appVersion = version + " (" + build + ")",
       .osVersion = diagnostics::AnalyticsDevice::current(version, build, surroundings_.environment).osVersion,
       .activeSessionCount =
           [&sessions = sessions_.sessions()] { return static_cast<std::int64_t>(sessions.activeSessions().size()); },
       // Nothing detects other hook tools or lists mascots here yet.
       .otherHookManagers = {},
       .mascots = {}});
}

doctor::DoctorInstallers DoctorModule::doctorInstallers() const {
  return bindDoctorInstallers(intake_.hookInstallers(), intake_.pluginInstallers(), claudeAccountsSnapshot_);
}

void DoctorModule::refreshClaudeAccountsSnapshot() {
  std::vector<ClaudeAccountsSnapshot::Account> accounts;
  for (const auto& account : sessions_.claudeAccounts().extraAccounts())
    accounts.push_back({.id = account.id, .label = account.label, .configDir = account.configDir});
  claudeAccountsSnapshot_->set(std::move(accounts));
}

}  // namespace tovix::store
