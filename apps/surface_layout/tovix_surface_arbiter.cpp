#include "apps/surface_layout/tovix_surface_arbiter.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

namespace tovix::apps {

namespace {

using Mode = TovixAppSurfaceAttentionMode;

bool queuesAhead(const TovixSurfaceParticipant* a, const TovixSurfaceParticipant* b) {
  return std::tie(a->createdAt, a->sequence, a->id) < std::tie(b->createdAt, b->sequence, b->id);
}

bool ranksAheadPointer(const TovixSurfaceParticipant* a, const TovixSurfaceParticipant* b) {
  return TovixSurfaceArbiter::ranksAhead(*a, *b);
}

}  // namespace

bool TovixSurfaceArbiter::ranksAhead(const TovixSurfaceParticipant& a, const TovixSurfaceParticipant& b) {
  if (a.mode != b.mode) return attentionModeRank(a.mode) > attentionModeRank(b.mode);
  if (a.priority != b.priority) return a.priority > b.priority;
  if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
  if (a.sequence != b.sequence) return a.sequence > b.sequence;
  return a.id < b.id;
}

bool TovixSurfaceArbiter::preempts(const TovixSurfaceParticipant& visible, const TovixSurfaceParticipant& candidate) {
  return visible.frame.intersects(candidate.frame) && visible.mode != Mode::coexist &&
         candidate.mode != Mode::coexist && attentionModeRank(visible.mode) >= attentionModeRank(candidate.mode) &&
         !(visible.mode == Mode::background && candidate.mode == Mode::background);
}

std::map<std::string, std::string> TovixSurfaceArbiter::cardinalityBlockers(
    const std::vector<TovixSurfaceParticipant>& participants) {
  std::map<std::string, std::vector<const TovixSurfaceParticipant*>> groups;
  for (const auto& participant : participants) groups[participant.multiplicityKey].push_back(&participant);

  std::map<std::string, std::string> blockers;
  for (auto& [key, members] : groups) {
    const auto cardinality = members.front()->cardinality;
    if (std::any_of(members.begin(), members.end(), [&](const auto* m) { return !(m->cardinality == cardinality); })) {
      continue;
    }
    std::size_t capacity = 1;
    switch (cardinality.value()) {
      case TovixSurfaceCardinality::Case::unlimited:
        continue;
      case TovixSurfaceCardinality::Case::one:
      case TovixSurfaceCardinality::Case::oneDeduplicated:
        std::stable_sort(members.begin(), members.end(), ranksAheadPointer);
        break;
      case TovixSurfaceCardinality::Case::oneQueued:
        std::stable_sort(members.begin(), members.end(), queuesAhead);
        break;
      case TovixSurfaceCardinality::Case::stack:
        capacity = static_cast<std::size_t>(std::max<std::int64_t>(0, *cardinality.stackLimit()));
        if (capacity >= members.size()) continue;
        std::stable_sort(members.begin(), members.end(), ranksAheadPointer);
        break;
    }
    for (std::size_t position = capacity; position < members.size(); ++position) {
      blockers.emplace(members[position]->id, members.front()->id);
    }
  }
  return blockers;
}

std::vector<TovixSurfaceParticipantDecision> TovixSurfaceArbiter::resolve(
    const std::vector<TovixSurfaceParticipant>& participants) {
  std::set<std::string> ids;
  for (const auto& participant : participants) {
    if (!ids.insert(participant.id).second) {
      throw std::invalid_argument("TovixSurfaceArbiter: two participants share the id " + participant.id);
    }
  }
  const auto blockers = cardinalityBlockers(participants);

  std::vector<const TovixSurfaceParticipant*> candidates;
  for (const auto& participant : participants) {
    if (!participant.layoutEligibilityReason && !blockers.contains(participant.id)) candidates.push_back(&participant);
  }
  std::stable_sort(candidates.begin(), candidates.end(), ranksAheadPointer);

  std::vector<const TovixSurfaceParticipant*> accepted;
  std::map<std::string, std::string> preemptedBy;
  for (const auto* candidate : candidates) {
    const auto blocker = std::find_if(accepted.begin(), accepted.end(),
                                      [&](const auto* visible) { return preempts(*visible, *candidate); });
    if (blocker == accepted.end()) {
      accepted.push_back(candidate);
    } else {
      preemptedBy.emplace(candidate->id, (*blocker)->id);
    }
  }

  std::vector<TovixSurfaceParticipantDecision> decisions;
  decisions.reserve(participants.size());
  for (const auto& participant : participants) {
    TovixSurfaceParticipantDecision decision{.participant = participant};
    if (participant.layoutEligibilityReason) {
      decision.visibilityReason = participant.layoutEligibilityReason;
    } else if (const auto blocker = blockers.find(participant.id); blocker != blockers.end()) {
      decision.visibilityReason = "multiplicity-capacity";
      decision.blockerId = blocker->second;
    } else if (const auto preempter = preemptedBy.find(participant.id); preempter != preemptedBy.end()) {
      decision.visibilityReason = "mode-preempted";
      decision.blockerId = preempter->second;
    } else {
      decision.isVisible = true;
    }
    decisions.push_back(std::move(decision));
  }
  return decisions;
}

}  // namespace tovix::apps
