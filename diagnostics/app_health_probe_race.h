#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "diagnostics/app_health_probe.h"
#include "diagnostics/app_health_snapshot.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// One run of a probe against its timeout. The probe runs on the background
// queue and the timeout is a timer on the main loop; whichever reaches the
// main loop first is the run's result, the other is ignored. No thread waits
// for the timeout, and a probe that never returns only holds its own worker.
class AppHealthProbeRace : public std::enable_shared_from_this<AppHealthProbeRace> {
 public:
  struct Surroundings {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    DiagnosticBreadcrumbs& breadcrumbs;
  };
  struct Request {
    std::shared_ptr<AppHealthProbe> probe;
    AppHealthRefreshReason reason;
    // Seconds, at least 0.
    double timeout;
    // What a timed-out or failed run keeps showing.
    std::optional<SystemAppOverviewStatus> previousStatus;
  };
  using Finish = std::function<void(AppHealthSnapshot result)>;

  // Marks "app_health.probe.begin" and starts the run. The result, filed
  // under the probe's app id, is marked as "app_health.probe.end" and handed
  // to `finish` on the main loop, unless `owner` refuses entry by then, in which
  // case nothing more happens.
  static void start(const Surroundings& surroundings, Request request, platform::LifetimeGuard::Entry owner,
                    Finish finish);

  AppHealthProbeRace(const Surroundings& surroundings, Request request, platform::LifetimeGuard::Entry owner,
                     Finish finish);

 private:
  void begin();
  void complete(AppHealthSnapshot result);

  Surroundings surroundings_;
  const Request request_;
  const platform::LifetimeGuard::Entry owner_;
  Finish finish_;
  platform::Date startedAt_;
  // Main loop only.
  bool decided_ = false;
  platform::TimerHandle timeout_;
  platform::SequenceChecker sequence_{"AppHealthProbeRace"};
};

}  // namespace tovix::diagnostics
