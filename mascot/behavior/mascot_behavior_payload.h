#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tovix::mascot {

// A speed factor for the motion of the requested behaviour.
struct MascotBehaviorMotion {
  std::optional<double> speed;
  bool operator==(const MascotBehaviorMotion&) const = default;
};

struct MascotBehaviorPayload {
  static constexpr double minimumSpeed = 0.2;
  static constexpr double maximumSpeed = 4.0;

  std::optional<MascotBehaviorMotion> motion;

  // The payload with its speed kept within minimumSpeed...maximumSpeed;
  // nothing when the speed is not a finite number. A payload without a speed
  // comes back unchanged.
  std::optional<MascotBehaviorPayload> withMotionClampedToRequestRange() const {
    if (!motion || !motion->speed) return *this;
    if (!std::isfinite(*motion->speed)) return std::nullopt;
    auto clamped = *this;
    clamped.motion->speed = std::clamp(*motion->speed, minimumSpeed, maximumSpeed);
    return clamped;
  }

  // The speed when there is one and it is a finite number.
  std::optional<double> finiteSpeed() const {
    if (!motion || !motion->speed || !std::isfinite(*motion->speed)) return std::nullopt;
    return motion->speed;
  }

  bool operator==(const MascotBehaviorPayload&) const = default;
};

// {"motion": {"speed": ...}}, absent values left out; a missing key reads as
// absent. Decoding throws platform::DecodingError.
nlohmann::json encodeMascotBehaviorPayload(const MascotBehaviorPayload& payload);
MascotBehaviorPayload decodeMascotBehaviorPayload(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::mascot
