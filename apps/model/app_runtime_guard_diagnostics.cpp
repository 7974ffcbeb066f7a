#include "apps/model/app_runtime_guard_diagnostics.h"

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

void AppRuntimeGuardDiagnostics::record(const std::string& appId, const std::string& capability,
                                        const std::string& method, const std::string& outcome,
                                        const std::optional<std::string>& detail,
                                        const std::optional<std::string>& surfaceId) {
  sequence_.check();
  events_.push_back({.at = clock_.now(),
                     .appId = appId,
                     .capability = capability,
                     .method = method,
                     .outcome = outcome,
                     .detail = detail,
                     .surfaceId = surfaceId});
  while (events_.size() > kCapacity) events_.pop_front();

  diagnostics::TovixDeveloperTimeline::current().emit({"app.request.rejected"},
                                                      {.source = "app-runtime-guard",
                                                       .level = diagnostics::TovixTimelineLevel::detail,
                                                       .outcome = diagnostics::TovixTimelineOutcome::rejected,
                                                       .reason = outcome,
                                                       .appId = appId,
                                                       .surfaceId = surfaceId,
                                                       .details = {{"capability", capability}, {"method", method}}});
}

}  // namespace tovix::apps
