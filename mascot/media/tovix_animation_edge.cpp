#include "mascot/media/tovix_animation_edge.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "mascot/media/config_json.h"

namespace tovix::mascot {

using config_json::putOptional;
using config_json::putOptionalRecord;
using platform::JsonObjectReader;

namespace {

using ConditionGroup = std::vector<TovixAnimationCondition>;

ConditionGroup decodeGroup(const nlohmann::json& json, const std::string& codingPath) {
  if (!json.is_array()) platform::throwTypeMismatch(codingPath, "an array", json);
  ConditionGroup group;
  for (std::size_t i = 0; i < json.size(); ++i) {
    group.push_back(TovixAnimationCondition::decode(json[i], platform::codingPathAppending(codingPath, i)));
  }
  return group;
}

}  // namespace

ConditionValue decodeConditionValue(const nlohmann::json& json, const std::string& codingPath) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number()) return json.get<double>();
  throw platform::DecodingError(platform::DecodingError::Kind::typeMismatch, codingPath, "Expected Bool or Number");
}

nlohmann::json encodeConditionValue(const ConditionValue& value) {
  return std::visit([](auto v) { return nlohmann::json(v); }, value);
}

TovixAnimationCondition TovixAnimationCondition::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationCondition condition{reader.requiredString("input")};
  if (auto op = reader.string("op")) condition.op = std::move(*op);
  if (const auto* value = reader.find("value"))
    condition.value = decodeConditionValue(*value, reader.codingPath("value"));
  return condition;
}

nlohmann::json TovixAnimationCondition::encode() const {
  return {{"input", input}, {"op", op}, {"value", encodeConditionValue(value)}};
}

TovixAnimationVideos TovixAnimationVideos::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.string("webm"), reader.string("hevc")};
}

nlohmann::json TovixAnimationVideos::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptional(json, "webm", webm);
  putOptional(json, "hevc", hevc);
  return json;
}

bool TovixAnimationEdge::hasConditionGroups() const { return conditionGroups && !conditionGroups->empty(); }

bool TovixAnimationEdge::isUnconditional() const {
  if (hasConditionGroups()) {
    return std::all_of(conditionGroups->begin(), conditionGroups->end(), [](const auto& g) { return g.empty(); });
  }
  return !conditions || conditions->empty();
}

TovixAnimationEdge TovixAnimationEdge::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationEdge edge;
  edge.id = reader.requiredString("id");
  edge.source = reader.requiredString("source");
  edge.target = reader.requiredString("target");
  edge.isLoop = config_json::requiredBool(reader, "isLoop");
  edge.duration = config_json::requiredNumber(reader, "duration");
  edge.conditions =
      config_json::optionalList<TovixAnimationCondition>(reader, "conditions", TovixAnimationCondition::decode);
  edge.conditionGroups = config_json::optionalList<ConditionGroup>(reader, "conditionGroups", decodeGroup);
  edge.videos = TovixAnimationVideos::decode(reader.required("videos", "an object"), reader.codingPath("videos"));
  edge.videoAssetId = reader.string("videoAssetId");
  edge.priority = reader.number("priority");
  edge.speed = reader.number("speed");
  edge.sound = config_json::optionalRecord<EdgeSound>(reader, "sound");
  edge.movement = config_json::optionalRecord<EdgeMovement>(reader, "movement");
  return edge;
}

nlohmann::json TovixAnimationEdge::encode() const {
  nlohmann::json json = {
      {"id", id}, {"source", source}, {"target", target}, {"isLoop", isLoop}, {"duration", duration}};
  if (conditions) json["conditions"] = config_json::encodeList(*conditions);
  if (conditionGroups) {
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& group : *conditionGroups) groups.push_back(config_json::encodeList(group));
    json["conditionGroups"] = std::move(groups);
  }
  json["videos"] = videos.encode();
  putOptional(json, "videoAssetId", videoAssetId);
  putOptional(json, "priority", priority);
  putOptional(json, "speed", speed);
  putOptionalRecord(json, "sound", sound);
  putOptionalRecord(json, "movement", movement);
  return json;
}

}  // namespace tovix::mascot
