#include "store/agent_health_probe.h"

#include <utility>

namespace tovix::store {

AgentHealthProbe::AgentHealthProbe(std::string appId, const platform::Clock& clock, Check check)
    : appId_(std::move(appId)), clock_(clock), check_(std::move(check)) {}

diagnostics::AppHealthSnapshot AgentHealthProbe::snapshot(diagnostics::AppHealthRefreshReason reason) {
  const platform::Date startedAt = clock_.now();
  Verdict verdict = check_();
  const platform::Date checkedAt = clock_.now();
  return {.appId = appId_,
          .status = verdict.status,
          .phase = diagnostics::AppHealthPhase::succeeded,
          .checkedAt = checkedAt,
          .duration = checkedAt - startedAt,
          .reason = reason,
          .diagnostics = std::move(verdict.diagnostics)};
}

}  // namespace tovix::store
