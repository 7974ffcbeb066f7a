#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/app_health_snapshot.h"

namespace tovix::diagnostics {

// The outcome of one refresh of the agent list, once every app has answered.
struct AppHealthRefreshSummary {
  AppHealthRefreshReason reason = AppHealthRefreshReason::appsTabOpened;
  int appCount = 0;
  // How many of the apps have a probe.
  int probeCount = 0;
  // Seconds from the request to the latest check.
  double completionDuration = 0;
  // Seconds of the slowest check; 0 when no snapshot has a duration.
  double maxProbeDuration = 0;
  std::optional<std::string> slowestAppId;
  // App ids by status, each sorted ascending.
  std::vector<std::string> connectedAppIds;
  std::vector<std::string> readyAppIds;
  std::vector<std::string> disconnectedAppIds;
  std::vector<std::string> unavailableAppIds;
  // App ids by phase, each sorted ascending.
  std::vector<std::string> timedOutAppIds;
  std::vector<std::string> failedAppIds;

  bool operator==(const AppHealthRefreshSummary&) const = default;
};

// Receives the summaries of the app health store.
class AppHealthAnalyticsRecording {
 public:
  virtual ~AppHealthAnalyticsRecording() = default;
  virtual void recordAppHealthRefresh(const AppHealthRefreshSummary& summary) = 0;
};

}  // namespace tovix::diagnostics
