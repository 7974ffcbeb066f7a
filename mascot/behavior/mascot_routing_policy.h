#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "mascot/behavior/mascot_input_metadata.h"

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

// The case names.
std::string_view rawValue(MascotRoutingDelivery delivery);
std::string_view rawValue(MascotGraphEntryMode entry);
std::string_view rawValue(MascotBehaviorLoopExitMode mode);

struct MascotRoutingPolicy {
  MascotRoutingDelivery delivery = MascotRoutingDelivery::settled;
  MascotGraphEntryMode entry = MascotGraphEntryMode::followPath;

  constexpr MascotBehaviorLoopExitMode loopExitMode() const {
    return delivery == MascotRoutingDelivery::settled ? MascotBehaviorLoopExitMode::afterLoop
                                                      : MascotBehaviorLoopExitMode::immediate;
  }

  // Exactly "routing.delivery" and "routing.entry", each the case name.
  MascotInputMetadata metadata() const;
  // The policy such metadata names: nothing without a known delivery; an
  // unknown or missing entry reads as followPath.
  static std::optional<MascotRoutingPolicy> fromMetadata(const MascotInputMetadata& metadata);

  bool operator==(const MascotRoutingPolicy&) const = default;
};

// {"delivery": ..., "entry": ...}, both required case names. Decoding throws
// platform::DecodingError.
nlohmann::json encodeMascotRoutingPolicy(const MascotRoutingPolicy& policy);
MascotRoutingPolicy decodeMascotRoutingPolicy(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::mascot
