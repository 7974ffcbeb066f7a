#pragma once

#include <optional>

#include "app/app_termination_source.h"
#include "app/dashboard_window_host.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "diagnostics/window_entrypoint.h"
#include "platform/executor.h"
#include "platform/notification_center.h"

namespace tovix::app {

// The program's launch and termination records and the dashboard window's
// coming and going. There is no dock on this desktop: the dashboard is a
// normal window, and the program keeps running when it closes. Main thread
// only.
class AppDelegate {
 public:
  // Posted with {"entrypoint": text} when the dashboard is brought forward
  // for a named reason.
  static constexpr const char* kWindowBroughtFront = "tovix.ui.windowBroughtFront";

  struct Dependencies {
    platform::Executor& main;
    diagnostics::AnalyticsService& analytics;
    diagnostics::DiagnosticBreadcrumbs& breadcrumbs;
    platform::NotificationCenter& notifications;
    DashboardWindowHost& dashboard;
  };

  explicit AppDelegate(Dependencies dependencies);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Records the run's start, reports the launch, and brings the dashboard
  // forward a tenth of a second later. Call after the store has started.
  void applicationDidFinishLaunching();
  // The program was started again while running.
  void applicationShouldHandleReopen();
  // Another application took the keyboard.
  void applicationDidResignActive();
  // Records the run's end and why; the store stops afterwards.
  void applicationWillTerminate();

  void showDashboard(std::optional<diagnostics::WindowEntrypoint> entrypoint);

  AppTerminationSource terminationSource() const { return terminationSource_; }
  void setTerminationSource(AppTerminationSource source) { terminationSource_ = source; }

 private:
  Dependencies deps_;
  AppTerminationSource terminationSource_ = AppTerminationSource::system;
  bool observesClose_ = false;
  platform::TimerHandle showTimer_;
};

}  // namespace tovix::app
