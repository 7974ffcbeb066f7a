#pragma once

#include <memory>

#include "diagnostics/analytics_app_health_recorder.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "diagnostics/traffic_capture.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/defaults.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"

namespace tovix::store {

// This run's analytics, crash record, breadcrumbs, hook diagnostics ring and
// traffic capture. Starts the run's record first and ends it last.
class DiagnosticsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
  };

  explicit DiagnosticsModule(const Dependencies& dependencies);

  void start() override;
  void stop() override;

  diagnostics::AnalyticsService& analytics() { return analytics_; }
  diagnostics::CrashDiagnosticsService& crashDiagnostics() { return crashDiagnostics_; }
  diagnostics::DiagnosticBreadcrumbs& breadcrumbs() { return breadcrumbs_; }
  doctor::HookDiagnostics& hookDiagnostics() { return hookDiagnostics_; }
  const std::shared_ptr<diagnostics::AnalyticsAppHealthRecorder>& appHealthRecorder() { return appHealthRecorder_; }

 private:
  const platform::Clock& clock_;
  diagnostics::AnalyticsService analytics_;
  diagnostics::CrashDiagnosticsService crashDiagnostics_;
  diagnostics::DiagnosticBreadcrumbs breadcrumbs_;
  std::shared_ptr<diagnostics::AnalyticsAppHealthRecorder> appHealthRecorder_;
  doctor::HookDiagnostics hookDiagnostics_;
  diagnostics::TrafficCapture trafficCapture_;
};

}  // namespace tovix::store
