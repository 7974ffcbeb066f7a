#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_attention_gate.h"
#include "mascot/behavior/mascot_requested_behavior_input.h"
#include "platform/clock.h"

namespace tovix::mascot {

// One behaviour resolution: the requests in force, the winner, the losers
// and the "behavior::" inputs the mascot's graph reads.
struct MascotResolvedBehaviorInputs {
  std::vector<MascotRequestedBehaviorInput> activeRequestedInputs;
  std::optional<MascotRequestedBehaviorInput> winner;
  std::vector<MascotRequestedBehaviorInput> suppressed;
  std::map<std::string, ConditionValue> inputs;

  bool operator==(const MascotResolvedBehaviorInputs&) const = default;
};

// Turns the behaviour requests in force into the graph's behaviour inputs:
// one Boolean per family (exactly one true, "behavior::rest" without a
// winner), "behavior::hasActive", "behavior::exclusive" and
// "behavior::priority".
struct MascotBehaviorResolver {
  // Drops requests expiring at or before `now` and those the attention gate
  // holds back, then ranks the rest.
  static MascotResolvedBehaviorInputs resolve(const std::vector<MascotRequestedBehaviorInput>& requestedInputs,
                                              const MascotAttentionGate& attention, platform::Date now);
};

}  // namespace tovix::mascot
