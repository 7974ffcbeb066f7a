#include "diagnostics/app_health_refresh_batch.h"

#include <algorithm>

namespace tovix::diagnostics {

namespace {

// The app ids of the snapshots that pass `test`, sorted ascending.
template <class Test>
std::vector<std::string> idsWhere(const std::vector<const AppHealthSnapshot*>& snapshots, Test test) {
  std::vector<std::string> ids;
  for (const auto* snapshot : snapshots) {
    if (test(*snapshot)) ids.push_back(snapshot->appId);
  }
  std::ranges::sort(ids);
  return ids;
}

std::vector<std::string> idsWithStatus(const std::vector<const AppHealthSnapshot*>& snapshots,
                                       SystemAppOverviewStatus status) {
  return idsWhere(snapshots, [status](const AppHealthSnapshot& snapshot) { return snapshot.status == status; });
}

std::vector<std::string> idsInPhase(const std::vector<const AppHealthSnapshot*>& snapshots, AppHealthPhase phase) {
  return idsWhere(snapshots, [phase](const AppHealthSnapshot& snapshot) { return snapshot.phase == phase; });
}

}  // namespace

bool AppHealthRefreshBatch::isComplete() const {
  return std::ranges::all_of(appIds, [this](const std::string& id) { return snapshotsById.contains(id); });
}

AppHealthRefreshSummary AppHealthRefreshBatch::summary(platform::Date now) const {
  std::vector<const AppHealthSnapshot*> snapshots;
  for (const auto& id : appIds) snapshots.push_back(&snapshotsById.at(id));

  AppHealthRefreshSummary summary{.reason = reason,
                                  .appCount = static_cast<int>(appIds.size()),
                                  .probeCount = static_cast<int>(expectedGenerationsById.size())};
  std::optional<platform::Date> latest;
  for (const auto* snapshot : snapshots) {
    // Ties go to the app that comes first.
    if (snapshot->duration && (!summary.slowestAppId || *snapshot->duration > summary.maxProbeDuration)) {
      summary.maxProbeDuration = *snapshot->duration;
      summary.slowestAppId = snapshot->appId;
    }
    if (snapshot->checkedAt && (!latest || *snapshot->checkedAt > *latest)) latest = snapshot->checkedAt;
  }
  summary.completionDuration = latest.value_or(now) - requestedAt;

  summary.connectedAppIds = idsWithStatus(snapshots, SystemAppOverviewStatus::connected);
  summary.readyAppIds = idsWithStatus(snapshots, SystemAppOverviewStatus::ready);
  summary.disconnectedAppIds = idsWithStatus(snapshots, SystemAppOverviewStatus::disconnected);
  summary.unavailableAppIds = idsWithStatus(snapshots, SystemAppOverviewStatus::unavailable);
  summary.timedOutAppIds = idsInPhase(snapshots, AppHealthPhase::timedOut);
  summary.failedAppIds = idsInPhase(snapshots, AppHealthPhase::failed);
  return summary;
}

}  // namespace tovix::diagnostics
