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
    : deps_(dependencies), doctorServer_(std::make_unique<doctor::LocalServerDoctorLink>(deps_.server)) {
  createAppHealth();
  refreshClaudeAccountsSnapshot();
  claudeAccountsObserver_ =
      deps_.notifications.addObserver(agents::ClaudeAccountRegistry::accountsChanged, deps_.surroundings.main,
                                      [this](const platform::Notification&) { refreshClaudeAccountsSnapshot(); });
}

DoctorModule::~DoctorModule() { deps_.notifications.removeObserver(claudeAccountsObserver_); }

void DoctorModule::createAppHealth() {
  const auto& surroundings = deps_.surroundings;
  auto& ring = deps_.hookDiagnostics;
  auto probes = CodingAppHealthProbes::create(
      {.hookInstallers = deps_.hookInstallers,
       .pluginInstallers = deps_.pluginInstallers,
       .extraClaudeAccounts = [accounts = claudeAccountsSnapshot_] { return accounts->extraAccounts(); },
       .codexSessionsRoot =
           agents::CodexSessionMonitor::defaultSessionsRoot(surroundings.environment, surroundings.paths.home()),
       // The hook diagnostics live on the main loop: ask it and wait; a loop
       // that has stopped never answers, and then no event counts as seen.
       .hermesHookSeen =
           [&main = surroundings.main, &ring, entry = lifetime_.entry()] {
             auto answer = std::make_shared<std::promise<bool>>();
             auto seen = answer->get_future();
             main.post([&ring, entry, answer] {
               answer->set_value(entry.enter() && CodingAppHealthProbes::showsHermesEvent(ring.entries()));
             });
             return seen.wait_for(kHermesHookLookupLimit) == std::future_status::ready && seen.get();
           },
       .clock = surroundings.clock});
  for (const auto& probe : probes) codingAppIds_.push_back(probe->appId());
  appHealth_ = std::make_unique<diagnostics::AppHealthSnapshotStore>(
      diagnostics::AppHealthSnapshotStore::Dependencies{.probes = std::move(probes),
                                                        .analytics = deps_.appHealthRecorder,
                                                        .breadcrumbs = deps_.breadcrumbs,
                                                        .main = surroundings.main,
                                                        .background = surroundings.background,
                                                        .clock = surroundings.clock});
}

void DoctorModule::start() { appHealth_->refresh(codingAppIds_, diagnostics::AppHealthRefreshReason::appLaunch); }

doctor::ConnectionDoctor::NoticeReading DoctorModule::noticeReading() {
  auto& surface = deps_.notices;
  return {.totalCount = [&surface] { return surface.totalCount(); },
          .latest = [&surface]() -> std::optional<doctor::LatestNotice> {
            auto newest = surface.latest();
            if (!newest) return std::nullopt;
            return doctor::LatestNotice{newest->createdAt, std::string(control::rawValue(newest->category))};
          },
          .databaseProblem = deps_.databaseProblem};
}

std::shared_ptr<doctor::ConnectionDoctor> DoctorModule::newConnectionDoctor() {
  const auto& surroundings = deps_.surroundings;
  return std::make_shared<doctor::ConnectionDoctor>(doctor::ConnectionDoctor::Dependencies{
      .main = surroundings.main,
      .background = surroundings.background,
      .clock = surroundings.clock,
      .paths = surroundings.paths,
      .appDefaults = deps_.appDefaults,
      .server = *doctorServer_,
      .hookDiagnostics = deps_.hookDiagnostics,
      .http = surroundings.http,
      .processes = surroundings.processRunner,
      .installers = doctorInstallers(),
      .notices = noticeReading(),
      .isAppPaused = deps_.isAppPaused,
      .runningProcessNames = [detector = agents::AgentProcessDetector("/proc")] {
        return detector.runningProcessNames();
      }});
}

doctor::DoctorDebugReport DoctorModule::makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const {
  const auto version = account::DesktopClientMetadata::version();
  const auto build = account::DesktopClientMetadata::build();
  return doctor::DoctorDebugReport(
      {.doctor = doctor,
       .serviceOrigin = deps_.serviceOrigin(),
       .appVersion = version + " (" + build + ")",
       .osVersion = diagnostics::AnalyticsDevice::current(version, build, deps_.surroundings.environment).osVersion,
       .activeSessionCount =
           [&sessions = deps_.sessions] { return static_cast<std::int64_t>(sessions.activeSessions().size()); },
       // Nothing detects other hook tools or lists mascots here yet.
       .otherHookManagers = {},
       .mascots = {}});
}

doctor::DoctorInstallers DoctorModule::doctorInstallers() const {
  return bindDoctorInstallers(deps_.hookInstallers, deps_.pluginInstallers, claudeAccountsSnapshot_);
}

void DoctorModule::refreshClaudeAccountsSnapshot() {
  std::vector<ClaudeAccountsSnapshot::Account> accounts;
  for (const auto& account : deps_.claudeAccounts.extraAccounts())
    accounts.push_back({.id = account.id, .label = account.label, .configDir = account.configDir});
  claudeAccountsSnapshot_->set(std::move(accounts));
}

}  // namespace tovix::store
