#include "diagnostics/app_health_probe_race.h"

#include <string>

namespace tovix::diagnostics {

void AppHealthProbeRace::start(const Surroundings& surroundings, Request request, platform::LifetimeGuard::Entry owner,
                               Finish finish) {
  std::make_shared<AppHealthProbeRace>(surroundings, std::move(request), std::move(owner), std::move(finish))->begin();
}

AppHealthProbeRace::AppHealthProbeRace(const Surroundings& surroundings, Request request,
                                       platform::LifetimeGuard::Entry owner, Finish finish)
    : surroundings_(surroundings),
      request_(std::move(request)),
      owner_(std::move(owner)),
      finish_(std::move(finish)),
      startedAt_(surroundings.clock.now()) {}

void AppHealthProbeRace::begin() {
  sequence_.check();
  const auto& appId = request_.probe->appId();
  surroundings_.breadcrumbs.mark("app_health.probe.begin",
                                 {{"app_id", appId}, {"reason", std::string(rawValue(request_.reason))}});

  surroundings_.background.post([self = shared_from_this()] {
    std::optional<AppHealthSnapshot> answer;
    try {
      answer = self->request_.probe->snapshot(self->request_.reason);
    } catch (...) {
      // Reported below as a failed run.
    }
    self->surroundings_.main.post([self, answer = std::move(answer)] {
      const auto& request = self->request_;
      const auto now = self->surroundings_.clock.now();
      self->complete(answer ? *answer
                            : AppHealthSnapshot::failed(request.probe->appId(), request.previousStatus,
                                                        now - self->startedAt_, request.reason, now));
    });
  });

  timeout_ = surroundings_.main.postAfter(request_.timeout, [self = shared_from_this()] {
    const auto& request = self->request_;
    self->complete(AppHealthSnapshot::timedOut(request.probe->appId(), request.previousStatus, request.timeout,
                                               request.reason, self->surroundings_.clock.now()));
  });
}

void AppHealthProbeRace::complete(AppHealthSnapshot result) {
  sequence_.check();
  if (decided_ || !owner_.enter()) return;
  decided_ = true;
  timeout_.cancel();
  result.appId = request_.probe->appId();

  const auto durationMs = wholeMilliseconds(result.duration.value_or(0));
  surroundings_.breadcrumbs.mark("app_health.probe.end", {{"app_id", result.appId},
                                                          {"duration_ms", durationMs},
                                                          {"phase", std::string(label(result.phase))},
                                                          {"reason", std::string(rawValue(request_.reason))},
                                                          {"status", std::string(statusName(result.status))}});
  finish_(std::move(result));
}

}  // namespace tovix::diagnostics
