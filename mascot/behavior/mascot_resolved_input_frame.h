#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_behavior_resolver.h"
#include "mascot/behavior/mascot_requested_input.h"

namespace tovix::mascot {

// What the mascot input arbiter publishes after every change.
struct MascotResolvedInputFrame {
  // Live requests that pass the attention gate, in the arbiter's order.
  std::vector<MascotRequestedInput> activeRequestedInputs;
  std::optional<MascotRequestedInput> winner;
  // Active requests that are not delivered, in active order.
  std::vector<MascotRequestedInput> suppressed;
  // The behaviour resolution of the delivered requests.
  MascotResolvedBehaviorInputs behaviorSnapshot;

  // The winner's input name.
  std::optional<std::string> evaluationInputName() const;

  // What reaches the player: nothing without a winner; a foreground winner
  // alone; a background winner followed by the other requests of its source
  // (priority, then mode, descending; then id ascending).
  static std::vector<MascotRequestedInput> deliveredRequests(const std::optional<MascotRequestedInput>& winner,
                                                             const std::vector<MascotRequestedInput>& requests);
  // The behaviour standing for a delivered group: the first request's when it
  // is a behaviour, else the best behaviour of the group.
  static std::optional<MascotRequestedBehaviorInput> groupBehavior(const std::vector<MascotRequestedInput>& requests);

  bool operator==(const MascotResolvedInputFrame&) const = default;
};

// Where a resolved frame goes next: the composer, then the input channel.
class MascotResolvedInputSink {
 public:
  virtual ~MascotResolvedInputSink() = default;
  virtual void publishResolvedInputs(const MascotResolvedInputFrame& frame) = 0;
};

}  // namespace tovix::mascot
