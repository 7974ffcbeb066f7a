#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/app_health_probe.h"
#include "diagnostics/app_health_probe_race.h"
#include "diagnostics/app_health_refresh_batches.h"
#include "diagnostics/app_health_refresh_summary.h"
#include "diagnostics/app_health_registered_app.h"
#include "diagnostics/app_health_snapshot.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::diagnostics {

// The latest connection health of every built-in app, for the dashboard's
// agent pages. Apps with a probe (the coding agents) are checked on request,
// one current probe run per app, each raced against the probe timeout; a
// result that a newer request has overtaken is dropped. Every other app is
// always connected. A refresh of the agent list (`appsTabOpened`) is summed
// up, once every app has answered, in the breadcrumb
// "app_health.refresh.summary" and in a summary for the analytics recorder.
//
// Main thread only; probes run on the background queue.
class AppHealthSnapshotStore {
 public:
  using SnapshotsById = std::map<std::string, AppHealthSnapshot, std::less<>>;

  static constexpr double defaultProbeTimeout = 2.0;

  struct Dependencies {
    // Their app ids are distinct.
    std::vector<std::shared_ptr<AppHealthProbe>> probes;
    // Seconds a probe may run before the timeout answers for it; a negative
    // value counts as 0.
    double probeTimeout = defaultProbeTimeout;
    // Receives the summaries while it lives.
    std::weak_ptr<AppHealthAnalyticsRecording> analytics;
    DiagnosticBreadcrumbs& breadcrumbs;
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
  };

  explicit AppHealthSnapshotStore(Dependencies dependencies);
  AppHealthSnapshotStore(const AppHealthSnapshotStore&) = delete;
  AppHealthSnapshotStore& operator=(const AppHealthSnapshotStore&) = delete;

  // Gives every app that has no snapshot yet its seed: not checked for an app
  // with a probe, connected for the others. System apps get none.
  void prime(const std::vector<AppHealthRegisteredApp>& apps);

  // Starts a probe run for each of `appIds` that has a probe and publishes a
  // connected snapshot for the others (repeats count once). Returns at once;
  // the probes' results are published on the main loop as they come.
  void refresh(const std::vector<std::string>& appIds, AppHealthRefreshReason reason);

  // The status of the app's snapshot; while a probe runs, the status it had
  // before. Nothing for an app never primed or refreshed.
  std::optional<SystemAppOverviewStatus> overviewStatus(std::string_view appId) const;

  const SnapshotsById& snapshotsById() const { return snapshotsById_; }
  // Rises by one with every change of snapshotsById().
  std::uint64_t revision() const { return revision_; }
  // Calls `onChange` after each rise of revision().
  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  // Returns the generation of the new run.
  std::uint64_t start(const std::shared_ptr<AppHealthProbe>& probe, AppHealthRefreshReason reason);
  void complete(AppHealthSnapshot result, std::uint64_t generation);
  void publish(AppHealthSnapshot snapshot);
  void openSummaryBatchIfNeeded(AppHealthRefreshBatch batch);
  void recordSummary(const AppHealthRefreshBatch& batch);
  void changed();

  std::map<std::string, std::shared_ptr<AppHealthProbe>, std::less<>> probesById_;
  const double probeTimeout_;
  const std::weak_ptr<AppHealthAnalyticsRecording> analytics_;
  DiagnosticBreadcrumbs& breadcrumbs_;
  const platform::Clock& clock_;
  const AppHealthProbeRace::Surroundings raceSurroundings_;

  // The generation of the latest probe run started for each app.
  std::map<std::string, std::uint64_t, std::less<>> generationsById_;
  AppHealthRefreshBatches summaryBatches_;
  SnapshotsById snapshotsById_;
  std::uint64_t revision_ = 0;

  platform::Signal<> changed_;
  // Probe runs that end after the store is gone change nothing.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"AppHealthSnapshotStore"};
};

}  // namespace tovix::diagnostics
