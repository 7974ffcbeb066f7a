#include "mascot/media/edge_movement.h"

#include <nlohmann/json.hpp>

#include "mascot/media/config_json.h"

namespace tovix::mascot {

using platform::DecodingError;
using platform::JsonObjectReader;

MovementEasing::ControlPoints MovementEasing::controlPoints() const {
  if (const auto* points = std::get_if<ControlPoints>(&curve)) return *points;
  const auto& name = std::get<std::string>(curve);
  if (name == "easeIn") return {0.42, 0, 1, 1};
  if (name == "easeOut") return {0, 0, 0.58, 1};
  if (name == "easeInOut") return {0.42, 0, 0.58, 1};
  return {0, 0, 1, 1};
}

MovementEasing MovementEasing::decode(const nlohmann::json& json, const std::string& codingPath) {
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

nlohmann::json MovementEasing::encode() const {
  if (const auto* points = std::get_if<ControlPoints>(&curve)) return *points;
  return std::get<std::string>(curve);
}

MovementKeyframe MovementKeyframe::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {config_json::requiredNumber(reader, "t"), config_json::requiredNumber(reader, "x"),
          config_json::requiredNumber(reader, "y"), config_json::requiredBool(reader, "smooth")};
}

nlohmann::json MovementKeyframe::encode() const { return {{"t", t}, {"x", x}, {"y", y}, {"smooth", smooth}}; }

EdgeMovement EdgeMovement::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.number("vx"),
          reader.number("vy"),
          reader.number("vxFrom"),
          reader.number("vyFrom"),
          config_json::optionalRecord<MovementEasing>(reader, "easing"),
          config_json::optionalList<MovementKeyframe>(reader, "keyframes", MovementKeyframe::decode)};
}

nlohmann::json EdgeMovement::encode() const {
  nlohmann::json json = nlohmann::json::object();
  config_json::putOptional(json, "vx", vx);
  config_json::putOptional(json, "vy", vy);
  config_json::putOptional(json, "vxFrom", vxFrom);
  config_json::putOptional(json, "vyFrom", vyFrom);
  config_json::putOptionalRecord(json, "easing", easing);
  if (keyframes) json["keyframes"] = config_json::encodeList(*keyframes);
  return json;
}

}  // namespace tovix::mascot
