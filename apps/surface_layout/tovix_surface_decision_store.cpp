#include "apps/surface_layout/tovix_surface_decision_store.h"

namespace tovix::apps {

void TovixSurfaceDecisionStore::apply(const std::vector<TovixSurfaceParticipantDecision>& decisions) {
  sequence_.check();
  std::map<std::string, TovixSurfaceParticipantDecision, std::less<>> byId;
  for (const auto& decision : decisions) byId.insert_or_assign(decision.participant.id, decision);
  if (byId == decisionsById_) return;
  decisionsById_ = std::move(byId);
  ++revision_;
  changed.emit();
  if (onDecisionsChanged) onDecisionsChanged(decisions);
}

TovixSurfaceDecisionStore::Visibility TovixSurfaceDecisionStore::visibility(std::string_view participantId) const {
  sequence_.check();
  const auto decision = decisionsById_.find(participantId);
  if (decision == decisionsById_.end()) return {};
  if (decision->second.isVisible) return {.value = Visibility::Case::visible};
  return {.value = Visibility::Case::hidden, .reason = decision->second.visibilityReason};
}

const std::map<std::string, TovixSurfaceParticipantDecision, std::less<>>& TovixSurfaceDecisionStore::decisionsById()
    const {
  sequence_.check();
  return decisionsById_;
}

std::int64_t TovixSurfaceDecisionStore::revision() const {
  sequence_.check();
  return revision_;
}

}  // namespace tovix::apps
