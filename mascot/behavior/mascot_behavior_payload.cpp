#include "mascot/behavior/mascot_behavior_payload.h"

#include "platform/json_reader.h"

namespace tovix::mascot {

nlohmann::json encodeMascotBehaviorPayload(const MascotBehaviorPayload& payload) {
  auto json = nlohmann::json::object();
  if (!payload.motion) return json;
  json["motion"] = nlohmann::json::object();
  if (payload.motion->speed) json["motion"]["speed"] = *payload.motion->speed;
  return json;
}

MascotBehaviorPayload decodeMascotBehaviorPayload(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  MascotBehaviorPayload payload;
  if (const auto* motion = reader.find("motion")) {
    const platform::JsonObjectReader motionReader(*motion, reader.codingPath("motion"));
    payload.motion = MascotBehaviorMotion{};
    if (const auto* speed = motionReader.find("speed")) {
      if (!speed->is_number()) motionReader.throwTypeMismatch("speed", "a number", *speed);
      payload.motion->speed = speed->get<double>();
    }
  }
  return payload;
}

}  // namespace tovix::mascot
