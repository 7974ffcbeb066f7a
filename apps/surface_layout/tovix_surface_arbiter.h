#pragma once

#include <map>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_participant.h"

namespace tovix::apps {

// Decides which competitors for screen space may show: a participant the
// layout could not place stays hidden with the layout's reason; a full
// multiplicity group hides its lower members ("multiplicity-capacity"); a
// participant overlapping a visible, higher-ranked one whose mode preempts
// its own is hidden ("mode-preempted").
class TovixSurfaceArbiter {
 public:
  TovixSurfaceArbiter() = delete;

  // One decision per participant, in input order. Throws
  // std::invalid_argument when two participants share an id.
  static std::vector<TovixSurfaceParticipantDecision> resolve(const std::vector<TovixSurfaceParticipant>& participants);

  // Blocked participant id -> the id of the first member of its group.
  static std::map<std::string, std::string> cardinalityBlockers(
      const std::vector<TovixSurfaceParticipant>& participants);

  // The one order of competing surfaces: mode rank, priority, later update,
  // larger sequence, then the smaller id.
  static bool ranksAhead(const TovixSurfaceParticipant& a, const TovixSurfaceParticipant& b);

  // Whether a visible participant hides an overlapping candidate.
  static bool preempts(const TovixSurfaceParticipant& visible, const TovixSurfaceParticipant& candidate);
};

}  // namespace tovix::apps
