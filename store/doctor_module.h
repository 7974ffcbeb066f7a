#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diagnostics/app_health_snapshot_store.h"
#include "doctor/connection_doctor.h"
#include "doctor/doctor_debug_report.h"
#include "doctor/doctor_server.h"
#include "platform/lifetime_guard.h"
#include "platform/notification_center.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/apps_module.h"
#include "store/claude_accounts_snapshot.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/intake_module.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"

namespace tovix::store {

// Tells whether the coding agents reach the program: their health probes,
// and the connection doctor with its debug report, made afresh for each look.
class DoctorModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    SettingsModule& settings;
    DiagnosticsModule& diagnostics;
    AccountModule& account;
    SessionsModule& sessions;
    IntakeModule& intake;
    ControlModule& control;
    AppsModule& apps;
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
  void createAppHealth(const Dependencies& dependencies);
  void refreshClaudeAccountsSnapshot();
  doctor::ConnectionDoctor::NoticeReading noticeReading();

  const AppStoreSurroundings& surroundings_;
  SettingsModule& settings_;
  DiagnosticsModule& diagnostics_;
  AccountModule& account_;
  SessionsModule& sessions_;
  IntakeModule& intake_;
  ControlModule& control_;
  AppsModule& apps_;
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
