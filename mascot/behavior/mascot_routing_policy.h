#pragma once

#include <cstdint>

namespace tovix::mascot {

// How urgently the graph runner moves to a requested state. Only settled
// waits for a playing loop to end.
enum class MascotRoutingDelivery : std::uint8_t { settled, responsive, reflex, forced };

// How the graph runner enters the requested state: along the graph's
// transitions, with the transition into the target, or straight in the
// target's loop.
enum class MascotGraphEntryMode : std::uint8_t { followPath, startEntryTransition, startTargetLoop };

// What happens to a loop that is playing when a new request arrives.
enum class MascotBehaviorLoopExitMode : std::uint8_t { afterLoop, immediate };

struct MascotRoutingPolicy {
  MascotRoutingDelivery delivery = MascotRoutingDelivery::settled;
  MascotGraphEntryMode entry = MascotGraphEntryMode::followPath;

  constexpr MascotBehaviorLoopExitMode loopExitMode() const {
    return delivery == MascotRoutingDelivery::settled ? MascotBehaviorLoopExitMode::afterLoop
                                                      : MascotBehaviorLoopExitMode::immediate;
  }

  bool operator==(const MascotRoutingPolicy&) const = default;
};

}  // namespace tovix::mascot
