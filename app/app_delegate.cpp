#include "app/app_delegate.h"

#include "account/desktop_client_metadata.h"
#include "app/dashboard_window_analytics.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::app {

namespace {

constexpr double kDashboardDelay = 0.1;
constexpr const char* kTimelineSource = "desktop-runtime";

}  // namespace

AppDelegate::AppDelegate(Dependencies dependencies) : deps_(dependencies) {}

AppDelegate::~AppDelegate() {
  showTimer_.cancel();
  if (observesClose_) deps_.dashboard.onNextClose({});
}

void AppDelegate::applicationDidFinishLaunching() {
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"runtime.started"}, {.source = kTimelineSource,
                            .details = {{"version", account::DesktopClientMetadata::version()},
                                        {"build", account::DesktopClientMetadata::build()}}});
  auto& analytics = deps_.analytics;
  analytics.track(diagnostics::AnalyticsEvent::appLaunched, {{"session_id", analytics.sessionId()}});
  if (analytics.started() && analytics.isEnabled()) analytics.flush();
  showTimer_ = deps_.main.postAfter(kDashboardDelay, [this] { showDashboard(std::nullopt); });
}

void AppDelegate::applicationShouldHandleReopen() { showDashboard(diagnostics::WindowEntrypoint::dock); }

void AppDelegate::applicationDidResignActive() {
  deps_.breadcrumbs.mark("app.did_resign_active", {{"has_visible_window", deps_.dashboard.isVisible()}});
}

void AppDelegate::applicationWillTerminate() {
  diagnostics::TovixDeveloperTimeline::current().emit({"runtime.stopping"}, {.source = kTimelineSource});
  deps_.analytics.track(diagnostics::AnalyticsEvent::dashboardWindowEvent,
                        DashboardWindowAnalytics::willTerminate(terminationSource_));
}

void AppDelegate::showDashboard(std::optional<diagnostics::WindowEntrypoint> entrypoint) {
  deps_.breadcrumbs.mark("dashboard.show.request");
  auto& dashboard = deps_.dashboard;
  if (dashboard.hasWindow()) {
    deps_.breadcrumbs.mark("dashboard.show.window_found", {{"visible", dashboard.isVisible()}});
    dashboard.bringToFront();
    if (!std::exchange(observesClose_, true))
      dashboard.onNextClose([this] {
        deps_.breadcrumbs.mark("dashboard.window.will_close");
        observesClose_ = false;
      });
  }
  if (entrypoint)
    deps_.notifications.post(kWindowBroughtFront, {{"entrypoint", std::string(diagnostics::rawValue(*entrypoint))}});
}

}  // namespace tovix::app
