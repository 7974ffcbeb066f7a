#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "diagnostics/app_health_refresh_summary.h"
#include "diagnostics/app_health_snapshot.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

// One refresh of the agent list that waits for all its results before its
// summary is recorded.
struct AppHealthRefreshBatch {
  platform::Uuid id;
  // Without repeats, sorted ascending.
  std::vector<std::string> appIds;
  AppHealthRefreshReason reason = AppHealthRefreshReason::appsTabOpened;
  platform::Date requestedAt = 0;
  // For each app with a probe, the probe run whose result belongs here.
  std::map<std::string, std::uint64_t, std::less<>> expectedGenerationsById;
  // The results so far; apps without a probe have theirs from the start.
  std::map<std::string, AppHealthSnapshot, std::less<>> snapshotsById;

  // Whether every app has its result.
  bool isComplete() const;
  // The summary of a complete batch; `now` stands in for the latest check
  // when no snapshot has a check time.
  AppHealthRefreshSummary summary(platform::Date now) const;
};

}  // namespace tovix::diagnostics
