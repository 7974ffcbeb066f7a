#include "diagnostics/analytics_app_health_recorder.h"

#include <string>

namespace tovix::diagnostics {

namespace {

AnalyticsProperties properties(const AppHealthRefreshSummary& summary) {
  return {{"reason", std::string(rawValue(summary.reason))},
          {"app_count", summary.appCount},
          {"probe_count", summary.probeCount},
          {"completion_duration_ms", wholeMilliseconds(summary.completionDuration)},
          {"max_probe_duration_ms", wholeMilliseconds(summary.maxProbeDuration)},
          {"slowest_app_id", summary.slowestAppId.value_or("none")},
          {"connected_app_ids", summary.connectedAppIds},
          {"ready_app_ids", summary.readyAppIds},
          {"disconnected_app_ids", summary.disconnectedAppIds},
          {"unavailable_app_ids", summary.unavailableAppIds},
          {"timed_out_app_ids", summary.timedOutAppIds},
          {"failed_app_ids", summary.failedAppIds},
          {"connected_count", summary.connectedAppIds.size()},
          {"ready_count", summary.readyAppIds.size()},
          {"disconnected_count", summary.disconnectedAppIds.size()},
          {"unavailable_count", summary.unavailableAppIds.size()},
          {"timed_out_count", summary.timedOutAppIds.size()},
          {"failed_count", summary.failedAppIds.size()}};
}

}  // namespace

void AnalyticsAppHealthRecorder::recordAppHealthRefresh(const AppHealthRefreshSummary& summary) {
  analytics_.track(AnalyticsEvent::appHealthRefresh, properties(summary));
}

}  // namespace tovix::diagnostics
