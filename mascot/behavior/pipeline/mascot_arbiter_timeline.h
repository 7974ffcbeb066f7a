#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_resolved_input_frame.h"

namespace tovix::mascot {

// The mascot input arbiter's records in the developer timeline: each
// accepted request, and each change of verdict (the winner and the
// suppressed requests, ignoring expiry, dedupe key and composition).
class MascotArbiterTimeline {
 public:
  // "mascot.request.accepted"; "normalized" tells whether the target of the
  // accepted request differs from the requested one.
  void recordRequestAccepted(const MascotRequestedInput& accepted, const MascotRequestedInput& requested);
  // "mascot.arbitration.verdict.changed", unless the frame's verdict equals
  // the last one written. The first frame always writes.
  void recordVerdictChange(const MascotResolvedInputFrame& frame);

 private:
  struct RequestSnapshot {
    std::string id;
    std::string source;
    std::optional<std::string> appId;
    MascotInputTarget target;
    MascotInputMode mode;
    MascotRoutingPolicy routingPolicy;
    double priority;
    std::optional<MascotBehaviorPayload> payload;
    MascotInputLifetime inputLifetime;

    explicit RequestSnapshot(const MascotRequestedInput& request);
    bool operator==(const RequestSnapshot&) const = default;
  };
  struct Verdict {
    std::optional<RequestSnapshot> winner;
    std::vector<RequestSnapshot> suppressed;  // ids ascending
    bool operator==(const Verdict&) const = default;
  };

  std::optional<Verdict> lastVerdict_;
};

}  // namespace tovix::mascot
