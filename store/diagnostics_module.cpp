#include "store/diagnostics_module.h"

#include "account/desktop_client_metadata.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/paths.h"

namespace tovix::store {

DiagnosticsModule::DiagnosticsModule(const Dependencies& dependencies)
    : clock_(dependencies.surroundings.clock),
      analytics_({.appDefaults = dependencies.appDefaults,
                  .paths = dependencies.surroundings.paths,
                  .sink = dependencies.surroundings.analyticsSink,
                  .main = dependencies.surroundings.main,
                  .clock = clock_,
                  .device = diagnostics::AnalyticsDevice::current(account::DesktopClientMetadata::version(),
                                                                  account::DesktopClientMetadata::build(),
                                                                  dependencies.surroundings.environment)}),
      crashDiagnostics_(dependencies.appDefaults, analytics_, dependencies.surroundings.main, clock_,
                        account::DesktopClientMetadata::version(), account::DesktopClientMetadata::build()),
      breadcrumbs_(dependencies.surroundings.paths.appDataFolder(), clock_, dependencies.surroundings.background),
      appHealthRecorder_(std::make_shared<diagnostics::AnalyticsAppHealthRecorder>(analytics_)),
      trafficCapture_(dependencies.surroundings.paths.appDataFolder(), clock_, dependencies.surroundings.background) {}

void DiagnosticsModule::start() {
  trafficCapture_.prepareStorage();
  const auto now = clock_.now();
  analytics_.start();
  analytics_.trackDailyActiveIfNeeded(now);
  crashDiagnostics_.startCurrentRun(analytics_.sessionId(), now);
}

void DiagnosticsModule::stop() {
  const auto now = clock_.now();
  analytics_.trackSessionEnd(now);
  crashDiagnostics_.markCleanExit(now);
  diagnostics::TovixDeveloperTimeline::current().flush();
}

}  // namespace tovix::store
