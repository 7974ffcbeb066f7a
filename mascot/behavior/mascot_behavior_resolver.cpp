#include "mascot/behavior/mascot_behavior_resolver.h"

#include "mascot/behavior/mascot_request_ranking.h"

namespace tovix::mascot {

MascotResolvedBehaviorInputs MascotBehaviorResolver::resolve(
    const std::vector<MascotRequestedBehaviorInput>& requestedInputs, const MascotAttentionGate& attention,
    platform::Date now) {
  MascotResolvedBehaviorInputs result;
  for (const auto& request : requestedInputs) {
    if (request.expiresAt && *request.expiresAt <= now) continue;
    if (!attention.passes(request.source)) continue;
    result.activeRequestedInputs.push_back(request);
  }
  result.winner = MascotRequestRanking::winner(result.activeRequestedInputs);
  if (result.winner) {
    for (const auto& request : result.activeRequestedInputs) {
      if (request != *result.winner) result.suppressed.push_back(request);
    }
  }
  const auto& winner = result.winner;
  for (const auto family : kAllMascotBehaviorFamilies) {
    result.inputs["behavior::" + std::string(rawValue(family))] =
        winner ? winner->family == family : family == MascotBehaviorFamily::rest;
  }
  result.inputs["behavior::hasActive"] = winner.has_value();
  result.inputs["behavior::exclusive"] = winner && isForeground(winner->mode);
  result.inputs["behavior::priority"] = winner ? winner->priority : 0.0;
  return result;
}

}  // namespace tovix::mascot
