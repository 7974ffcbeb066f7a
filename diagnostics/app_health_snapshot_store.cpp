#include "diagnostics/app_health_snapshot_store.h"

#include <algorithm>

#include "platform/uuid.h"

namespace tovix::diagnostics {

namespace {
int count(const std::vector<std::string>& ids) { return static_cast<int>(ids.size()); }
}  // namespace

AppHealthSnapshotStore::AppHealthSnapshotStore(Dependencies dependencies)
    : probeTimeout_(std::max(0.0, dependencies.probeTimeout)),
      analytics_(std::move(dependencies.analytics)),
      breadcrumbs_(dependencies.breadcrumbs),
      clock_(dependencies.clock),
      raceSurroundings_{.main = dependencies.main,
                        .background = dependencies.background,
                        .clock = dependencies.clock,
                        .breadcrumbs = dependencies.breadcrumbs} {
  for (auto& probe : dependencies.probes) {
    const auto appId = probe->appId();
    probesById_.emplace(appId, std::move(probe));
  }
}

void AppHealthSnapshotStore::prime(const std::vector<AppHealthRegisteredApp>& apps) {
  sequence_.check();
  bool seeded = false;
  for (const auto& app : apps) {
    if (app.isSystemApp || snapshotsById_.contains(app.id)) continue;
    snapshotsById_.emplace(app.id, probesById_.contains(app.id)
                                       ? AppHealthSnapshot::probedSeed(app.id)
                                       : AppHealthSnapshot::staticResult(app.id, clock_.now(), std::nullopt));
    seeded = true;
  }
  if (seeded) changed();
}

void AppHealthSnapshotStore::refresh(const std::vector<std::string>& appIds, AppHealthRefreshReason reason) {
  sequence_.check();
  AppHealthRefreshBatch batch{
      .id = platform::Uuid::random(), .appIds = appIds, .reason = reason, .requestedAt = clock_.now()};
  std::ranges::sort(batch.appIds);
  batch.appIds.erase(std::unique(batch.appIds.begin(), batch.appIds.end()), batch.appIds.end());

  for (const auto& id : batch.appIds) {
    if (const auto probe = probesById_.find(id); probe != probesById_.end()) {
      batch.expectedGenerationsById.emplace(id, start(probe->second, reason));
      continue;
    }
    auto snapshot = AppHealthSnapshot::staticResult(id, clock_.now(), reason);
    publish(snapshot);
    batch.snapshotsById.emplace(id, std::move(snapshot));
    breadcrumbs_.mark("app_health.probe.static",
                      {{"app_id", id},
                       {"reason", std::string(rawValue(reason))},
                       {"status", std::string(statusName(SystemAppOverviewStatus::connected))}});
  }
  openSummaryBatchIfNeeded(std::move(batch));
}

std::optional<SystemAppOverviewStatus> AppHealthSnapshotStore::overviewStatus(std::string_view appId) const {
  sequence_.check();
  const auto snapshot = snapshotsById_.find(appId);
  if (snapshot == snapshotsById_.end()) return std::nullopt;
  return snapshot->second.status;
}

std::uint64_t AppHealthSnapshotStore::start(const std::shared_ptr<AppHealthProbe>& probe,
                                            AppHealthRefreshReason reason) {
  const auto& appId = probe->appId();
  const auto generation = ++generationsById_[appId];
  for (const auto& batchId : summaryBatches_.removeSuperseded(appId)) {
    breadcrumbs_.mark("app_health.refresh.stale_summary", {{"app_id", appId}, {"batch_id", batchId.text()}});
  }

  const auto previousStatus = overviewStatus(appId);
  publish(AppHealthSnapshot::inFlight(appId, previousStatus, reason));
  AppHealthProbeRace::Request request{
      .probe = probe, .reason = reason, .timeout = probeTimeout_, .previousStatus = previousStatus};
  AppHealthProbeRace::start(raceSurroundings_, std::move(request), lifetime_.entry(),
                            [this, generation](AppHealthSnapshot result) { complete(std::move(result), generation); });
  return generation;
}

void AppHealthSnapshotStore::complete(AppHealthSnapshot result, std::uint64_t generation) {
  sequence_.check();
  const auto current = generationsById_.find(result.appId);
  if (current == generationsById_.end() || current->second != generation) {
    breadcrumbs_.mark("app_health.probe.stale_result",
                      {{"app_id", result.appId}, {"phase", std::string(label(result.phase))}});
    return;
  }
  publish(result);
  for (const auto& batch : summaryBatches_.record(result, generation)) recordSummary(batch);
}

void AppHealthSnapshotStore::publish(AppHealthSnapshot snapshot) {
  const auto held = snapshotsById_.find(snapshot.appId);
  if (held != snapshotsById_.end() && held->second == snapshot) return;
  auto appId = snapshot.appId;
  snapshotsById_.insert_or_assign(std::move(appId), std::move(snapshot));
  changed();
}

void AppHealthSnapshotStore::openSummaryBatchIfNeeded(AppHealthRefreshBatch batch) {
  if (batch.reason != AppHealthRefreshReason::appsTabOpened || batch.appIds.empty()) return;
  if (const auto complete = summaryBatches_.open(std::move(batch))) recordSummary(*complete);
}

void AppHealthSnapshotStore::recordSummary(const AppHealthRefreshBatch& batch) {
  const auto summary = batch.summary(clock_.now());
  breadcrumbs_.mark("app_health.refresh.summary",
                    {{"app_count", summary.appCount},
                     {"failed_count", count(summary.failedAppIds)},
                     {"max_probe_duration_ms", wholeMilliseconds(summary.maxProbeDuration)},
                     {"probe_count", summary.probeCount},
                     {"reason", std::string(rawValue(summary.reason))},
                     {"slowest_app_id", summary.slowestAppId.value_or("none")},
                     {"timed_out_count", count(summary.timedOutAppIds)},
                     {"unavailable_count", count(summary.unavailableAppIds)}});
  if (const auto recorder = analytics_.lock()) recorder->recordAppHealthRefresh(summary);
}

void AppHealthSnapshotStore::changed() {
  ++revision_;
  changed_.emit();
}

}  // namespace tovix::diagnostics
