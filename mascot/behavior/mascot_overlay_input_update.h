#pragma once

#include <optional>
#include <string>

#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_input_origin.h"

namespace tovix::mascot {

// One resolved input as the overlay holds it and hands it to the player.
struct MascotOverlayInputUpdate {
  std::string name;
  ConditionValue value;
  std::optional<MascotInputLifetime> lifetime;
  std::optional<std::string> requestId;

  bool operator==(const MascotOverlayInputUpdate&) const = default;
};

// How the overlay applies a delivery: the lifetime of its evaluation input and
// the request it answers.
struct MascotOverlayInputOptions {
  std::optional<MascotInputLifetime> inputLifetime;
  std::optional<MascotInputOrigin> origin;

  bool operator==(const MascotOverlayInputOptions&) const = default;
};

}  // namespace tovix::mascot
