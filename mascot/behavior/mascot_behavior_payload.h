#pragma once

#include <optional>

namespace tovix::mascot {

// A speed factor for the motion of the requested behaviour.
struct MascotBehaviorMotion {
  std::optional<double> speed;
  bool operator==(const MascotBehaviorMotion&) const = default;
};

struct MascotBehaviorPayload {
  std::optional<MascotBehaviorMotion> motion;
  bool operator==(const MascotBehaviorPayload&) const = default;
};

}  // namespace tovix::mascot
