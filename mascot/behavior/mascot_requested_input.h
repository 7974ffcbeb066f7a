#pragma once

#include <optional>
#include <string>

#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_input_metadata.h"
#include "mascot/behavior/mascot_input_mode.h"
#include "mascot/behavior/mascot_input_target.h"
#include "mascot/behavior/mascot_performance_composition.h"
#include "mascot/behavior/mascot_requested_behavior_input.h"
#include "mascot/behavior/mascot_routing_policy.h"
#include "platform/clock.h"

namespace tovix::mascot {

// One source's request for what the mascot should perform, as the mascot
// input arbiter keeps it. An immutable value: a changed request is a new one.
struct MascotRequestedInput {
  std::string id;                    // the arbiter keys requests by it
  std::string source;                // who asked; scopes the dedupe key
  std::optional<std::string> appId;  // the app on whose behalf it is made
  MascotInputTarget target;
  MascotInputMode mode = MascotInputMode::background;
  MascotRoutingPolicy routingPolicy;
  double priority = 0;  // larger ranks higher
  std::optional<MascotBehaviorPayload> payload;
  std::optional<platform::Date> expiresAt;  // absent: never lapses by time
  // A later request with the same source and key replaces earlier ones.
  std::optional<std::string> dedupeKey;
  MascotInputLifetime inputLifetime = MascotInputLifetime::pulse;
  // Filled only on the copies the personality composer produces.
  std::optional<MascotPerformanceComposition> performanceComposition;

  // The player input it stands for: "behavior::<family>", or the action name
  // with "action::" in front unless it already starts so.
  std::string name() const { return inputName(target); }
  // Absent for an action target.
  std::optional<MascotRequestedBehaviorInput> requestedBehaviorInput() const;
  // What describes the request beside its input on the event bus: id, type,
  // priority, mode, loop exit mode, routing, family, app id, expiry, dedupe
  // key, lifetime, personality composition and motion speed.
  MascotInputMetadata inputMetadata() const;

  bool operator==(const MascotRequestedInput&) const = default;
};

}  // namespace tovix::mascot
