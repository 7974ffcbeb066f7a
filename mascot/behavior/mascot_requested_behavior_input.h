#pragma once

#include <optional>
#include <string>

#include "mascot/behavior/mascot_behavior_family.h"
#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_input_mode.h"
#include "mascot/behavior/mascot_routing_policy.h"
#include "platform/clock.h"

namespace tovix::mascot {

// The behaviour view of a requested input whose target is a behaviour family.
struct MascotRequestedBehaviorInput {
  std::string source;  // the attention gate compares it with the owner app
  MascotBehaviorFamily family = MascotBehaviorFamily::rest;
  double priority = 0;
  MascotInputMode mode = MascotInputMode::background;
  MascotRoutingPolicy routingPolicy;
  MascotInputLifetime inputLifetime = MascotInputLifetime::pulse;
  std::optional<MascotBehaviorPayload> payload;
  std::optional<platform::Date> expiresAt;  // absent: never expires

  bool operator==(const MascotRequestedBehaviorInput&) const = default;
};

}  // namespace tovix::mascot
