#pragma once

#include "diagnostics/analytics_service.h"
#include "diagnostics/app_health_refresh_summary.h"

namespace tovix::diagnostics {

// Sends each app health summary as the event "desktop_app_health_refresh",
// durations in whole milliseconds. Main thread only, like the service.
class AnalyticsAppHealthRecorder final : public AppHealthAnalyticsRecording {
 public:
  explicit AnalyticsAppHealthRecorder(AnalyticsService& analytics) : analytics_(analytics) {}

  void recordAppHealthRefresh(const AppHealthRefreshSummary& summary) override;

 private:
  AnalyticsService& analytics_;
};

}  // namespace tovix::diagnostics
