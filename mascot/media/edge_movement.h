#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tovix::mascot {

// The timing curve of an eased movement: a named preset (any text; only
// "easeIn", "easeOut", "easeInOut" and "linear" have curves of their own,
// every other name runs linearly) or the inner control points of a cubic
// Bézier curve from (0, 0) to (1, 1).
struct MovementEasing {
  using ControlPoints = std::array<double, 4>;  // x1, y1, x2, y2

  std::variant<std::string, ControlPoints> curve;

  ControlPoints controlPoints() const;

  // A text or an array of exactly four numbers; throws platform::DecodingError.
  static MovementEasing fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// One point of a movement path, in panel sizes from the start position; y
// grows downwards.
struct MovementKeyframe {
  double t = 0;
  double x = 0;
  double y = 0;
  bool smooth = false;

  static MovementKeyframe fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// How the panel moves while an edge's clip plays: by velocities (points per
// second, vy positive upwards), optionally eased from the start velocities,
// or along keyframes when at least one is given.
struct EdgeMovement {
  std::optional<double> vx;
  std::optional<double> vy;
  std::optional<double> vxFrom;
  std::optional<double> vyFrom;
  std::optional<MovementEasing> easing;
  std::optional<std::vector<MovementKeyframe>> keyframes;

  static EdgeMovement fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
