#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_layout_decision.h"
#include "apps/surface_layout/tovix_surface_layout_request.h"

namespace tovix::apps {

// One layout pass: places every app surface around the mascot (docked,
// resolved, stacked or on the shared-space canvas), moves it out of the way
// of visible participants that outrank it, and lets the arbiter judge host
// elements and app surfaces alike at their final frames.
class TovixSurfaceLayoutEngine {
 public:
  static constexpr double shiftGap = 10;
  static constexpr double stackGap = 10;
  static constexpr double tolerance = 0.001;
  static constexpr std::int64_t defaultStackLimit = 3;
  static constexpr double ringGap = 40;
  static constexpr double labelHeadroom = 64;

  TovixSurfaceLayoutEngine() = delete;

  // Pure. Preconditions: distinct storage keys, none equal to a host
  // participant's id, and distinct host ids.
  static TovixSurfaceLayoutResult resolve(const std::vector<TovixSurfaceLayoutRequest>& requests,
                                          const TovixSurfaceLayoutEnvironment& environment);

  // Writes "arbitration.verdict.changed" for every participant whose
  // presentation, visibility, reason, zone or blocker differs from `previous`,
  // and "removed" for the ones gone; `previous` then holds this pass.
  static void logVerdictChanges(const std::vector<TovixSurfaceLayoutDecision>& decisions,
                                const std::vector<TovixSurfaceParticipantDecision>& surfaceDecisions,
                                std::map<std::string, TovixSurfaceVerdictLogSnapshot>& previous);

  // The participant of a request at `frame`.
  static TovixSurfaceParticipant participant(const TovixSurfaceLayoutRequest& request, const TovixAppSurfaceRect& frame,
                                             std::optional<std::string> layoutEligibilityReason);

  // Within one layer: mode, priority, later update, larger sequence, then
  // the smaller storage key go first.
  static bool surfaceStackSort(const TovixSurfaceLayoutRequest& a, const TovixSurfaceLayoutRequest& b);

  static bool framesEqual(const TovixAppSurfaceRect& a, const TovixAppSurfaceRect& b);
  static bool frameFits(const TovixAppSurfaceRect& frame, const TovixAppSurfaceRect& bounds);
};

}  // namespace tovix::apps
