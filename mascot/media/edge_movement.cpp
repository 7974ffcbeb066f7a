#include "mascot/media/edge_movement.h"

#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/json_members.h"

namespace tovix::mascot {

using platform::DecodingError;
using platform::JsonMember;

namespace {

constexpr auto kKeyframeMembers =
    std::tuple{JsonMember("t", &MovementKeyframe::t), JsonMember("x", &MovementKeyframe::x),
               JsonMember("y", &MovementKeyframe::y), JsonMember("smooth", &MovementKeyframe::smooth)};

constexpr auto kMovementMembers =
    std::tuple{JsonMember("vx", &EdgeMovement::vx),         JsonMember("vy", &EdgeMovement::vy),
               JsonMember("vxFrom", &EdgeMovement::vxFrom), JsonMember("vyFrom", &EdgeMovement::vyFrom),
               JsonMember("easing", &EdgeMovement::easing), JsonMember("keyframes", &EdgeMovement::keyframes)};

}  // namespace

MovementEasing::ControlPoints MovementEasing::controlPoints() const {
  if (const auto* points = std::get_if<ControlPoints>(&curve)) return *points;
  const auto& name = std::get<std::string>(curve);
  if (name == "easeIn") return {0.42, 0, 1, 1};
  if (name == "easeOut") return {0, 0, 0.58, 1};
  if (name == "easeInOut") return {0.42, 0, 0.58, 1};
  return {0, 0, 1, 1};
}

MovementEasing MovementEasing::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  if (json.is_string()) return {json.get<std::string>()};
  const bool numbers =
      json.is_array() && std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_number(); });
  if (!numbers) {
    throw DecodingError(DecodingError::Kind::typeMismatch, codingPath, "Expected String or [Double]");
  }
  if (json.size() != 4) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath,
                        "Easing array must have 4 values [x1, y1, x2, y2]");
  }
  return {ControlPoints{json[0].get<double>(), json[1].get<double>(), json[2].get<double>(), json[3].get<double>()}};
}

nlohmann::json MovementEasing::toJson() const {
  if (const auto* points = std::get_if<ControlPoints>(&curve)) return *points;
  return std::get<std::string>(curve);
}

MovementKeyframe MovementKeyframe::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kKeyframeMembers);
}

nlohmann::json MovementKeyframe::toJson() const { return platform::writeJsonMembers(*this, kKeyframeMembers); }

EdgeMovement EdgeMovement::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kMovementMembers);
}

nlohmann::json EdgeMovement::toJson() const { return platform::writeJsonMembers(*this, kMovementMembers); }

}  // namespace tovix::mascot
