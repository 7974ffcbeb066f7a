#include "mascot/media/tovix_animation_edge.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/json_members.h"

namespace tovix::mascot {

using platform::JsonObjectReader;

namespace {

using ConditionGroup = std::vector<TovixAnimationCondition>;

}  // namespace

ConditionValue decodeConditionValue(const nlohmann::json& json, const std::string& codingPath) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number()) return json.get<double>();
  throw platform::DecodingError(platform::DecodingError::Kind::typeMismatch, codingPath, "Expected Bool or Number");
}

nlohmann::json encodeConditionValue(const ConditionValue& value) {
  return std::visit([](auto v) { return nlohmann::json(v); }, value);
}

TovixAnimationCondition TovixAnimationCondition::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationCondition condition{reader.requiredString("input")};
  if (auto op = reader.string("op")) condition.op = std::move(*op);
  if (const auto* value = reader.find("value"))
    condition.value = decodeConditionValue(*value, reader.codingPath("value"));
  return condition;
}

nlohmann::json TovixAnimationCondition::toJson() const {
  return {{"input", input}, {"op", op}, {"value", encodeConditionValue(value)}};
}

TovixAnimationVideos TovixAnimationVideos::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.string("webm"), reader.string("hevc")};
}

nlohmann::json TovixAnimationVideos::toJson() const {
  nlohmann::json json = nlohmann::json::object();
  platform::putMember(json, "webm", webm);
  platform::putMember(json, "hevc", hevc);
  return json;
}

bool TovixAnimationEdge::hasConditionGroups() const { return conditionGroups && !conditionGroups->empty(); }

bool TovixAnimationEdge::isUnconditional() const {
  if (hasConditionGroups()) {
    return std::all_of(conditionGroups->begin(), conditionGroups->end(), [](const auto& g) { return g.empty(); });
  }
  return !conditions || conditions->empty();
}

TovixAnimationEdge TovixAnimationEdge::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationEdge edge;
  edge.id = reader.requiredString("id");
  edge.source = reader.requiredString("source");
  edge.target = reader.requiredString("target");
  edge.isLoop = platform::requiredMember<bool>(reader, "isLoop");
  edge.duration = platform::requiredMember<double>(reader, "duration");
  edge.conditions =
      platform::optionalMember<std::vector<TovixAnimationCondition>>(reader, "conditions");
  edge.conditionGroups = platform::optionalMember<std::vector<ConditionGroup>>(reader, "conditionGroups");
  edge.videos = TovixAnimationVideos::fromJson(reader.required("videos", "an object"), reader.codingPath("videos"));
  edge.videoAssetId = reader.string("videoAssetId");
  edge.priority = reader.number("priority");
  edge.speed = reader.number("speed");
  edge.sound = platform::optionalMember<EdgeSound>(reader, "sound");
  edge.movement = platform::optionalMember<EdgeMovement>(reader, "movement");
  return edge;
}

nlohmann::json TovixAnimationEdge::toJson() const {
  nlohmann::json json = {
      {"id", id}, {"source", source}, {"target", target}, {"isLoop", isLoop}, {"duration", duration}};
  platform::putMember(json, "conditions", conditions);
  platform::putMember(json, "conditionGroups", conditionGroups);
  json["videos"] = videos.toJson();
  platform::putMember(json, "videoAssetId", videoAssetId);
  platform::putMember(json, "priority", priority);
  platform::putMember(json, "speed", speed);
  platform::putMember(json, "sound", sound);
  platform::putMember(json, "movement", movement);
  return json;
}

}  // namespace tovix::mascot
