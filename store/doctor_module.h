#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "agents/installers/hook_installers.h"
#include "agents/sessions/session_store.h"
#include "control/surface/notification_center_surface.h"
#include "diagnostics/analytics_app_health_recorder.h"
#include "diagnostics/app_health_snapshot_store.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "doctor/connection_doctor.h"
#include "doctor/doctor_debug_report.h"
#include "doctor/doctor_server.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/defaults.h"
#include "platform/lifetime_guard.h"
#include "platform/notification_center.h"
#include "server/local_server.h"
#include "store/agent_plugin_installers.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/claude_accounts_snapshot.h"

namespace tovix::store {

// Tells whether the coding agents reach the program: their health probes,
// and the connection doctor with its debug report, made afresh for each look.
class DoctorModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::NotificationCenter& notifications;
    platform::Defaults& appDefaults;
    // Where reports go, as the setting says now.
    std::function<std::optional<std::string>()> serviceOrigin;
    doctor::HookDiagnostics& hookDiagnostics;
    std::shared_ptr<diagnostics::AnalyticsAppHealthRecorder> appHealthRecorder;
    diagnostics::DiagnosticBreadcrumbs& breadcrumbs;
    // Why the user's database could not be opened; none when it was.
    std::optional<std::string> databaseProblem;
    agents::SessionStore& sessions;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    server::LocalServer& server;
    std::shared_ptr<agents::HookInstallers> hookInstallers;
    std::shared_ptr<AgentPluginInstallers> pluginInstallers;
    // The notices the doctor counts.
    control::NotificationCenterSurface& notices;
    std::function<bool(const std::string& appId)> isAppPaused;
  };

  explicit DoctorModule(const Dependencies& dependencies);
  ~DoctorModule() override;

  // Probes the coding agents once for the launch.
  void start() override;

  diagnostics::AppHealthSnapshotStore& appHealth() { return *appHealth_; }
  // A connection doctor over the running server.
  std::shared_ptr<doctor::ConnectionDoctor> newConnectionDoctor();
  // What a connection doctor uses of this program's installers.
  doctor::DoctorInstallers doctorInstallers() const;
  // The debug report of `doctor`, which it must not outlive.
  doctor::DoctorDebugReport makeDoctorDebugReport(const doctor::ConnectionDoctor& doctor) const;

 private:
  void createAppHealth();
  void refreshClaudeAccountsSnapshot();
  doctor::ConnectionDoctor::NoticeReading noticeReading();

  Dependencies deps_;
  // The extra accounts for the doctor's background work, kept current on the
  // main thread through `claudeAccountsObserver_`.
  std::shared_ptr<ClaudeAccountsSnapshot> claudeAccountsSnapshot_ = std::make_shared<ClaudeAccountsSnapshot>();
  platform::NotificationCenter::Token claudeAccountsObserver_;
  // Probes the coding agents through the installers.
  std::unique_ptr<diagnostics::AppHealthSnapshotStore> appHealth_;
  // The coding agents the health store probes, in its order.
  std::vector<std::string> codingAppIds_;
  std::unique_ptr<doctor::LocalServerDoctorLink> doctorServer_;
  // Work queued on the main loop runs only while this is open.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
