#include "mascot/media/tovix_animation_config.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "mascot/media/config_json.h"

namespace tovix::mascot {

using config_json::putOptional;
using platform::JsonObjectReader;

TovixAnimationNode TovixAnimationNode::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.requiredString("id"), reader.requiredString("name"), reader.string("transparentThumbnailUrl"),
          reader.string("assetId")};
}

nlohmann::json TovixAnimationNode::encode() const {
  nlohmann::json json = {{"id", id}, {"name", name}};
  putOptional(json, "transparentThumbnailUrl", transparentThumbnailUrl);
  putOptional(json, "assetId", assetId);
  return json;
}

TovixAnimationInput TovixAnimationInput::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationInput input{reader.requiredString("name"), reader.requiredString("type")};
  input.defaultValue = decodeConditionValue(reader.required("default", "Bool or Number"), reader.codingPath("default"));
  input.system = reader.boolean("system");
  return input;
}

nlohmann::json TovixAnimationInput::encode() const {
  nlohmann::json json = {{"name", name}, {"type", type}, {"default", encodeConditionValue(defaultValue)}};
  putOptional(json, "system", system);
  return json;
}

std::optional<TovixAnimationEdge> TovixAnimationConfig::mainLoopEdge(const std::vector<TovixAnimationEdge>& edges) {
  if (edges.empty()) return std::nullopt;
  std::vector<const TovixAnimationEdge*> candidates;
  for (const auto& edge : edges) {
    if (edge.videos.hevc) candidates.push_back(&edge);
  }
  if (candidates.empty()) return edges.front();
  const auto unconditional =
      std::find_if(candidates.begin(), candidates.end(), [](const auto* edge) { return edge->isUnconditional(); });
  return unconditional != candidates.end() ? **unconditional : *candidates.front();
}

std::optional<TovixAnimationEdge> TovixAnimationConfig::canonicalInitialLoopEdge() const {
  std::vector<TovixAnimationEdge> loops;
  std::copy_if(edges.begin(), edges.end(), std::back_inserter(loops), [this](const auto& edge) {
    return edge.source == initialNode && edge.target == initialNode && edge.isLoop;
  });
  return mainLoopEdge(loops);
}

TovixAnimationConfig TovixAnimationConfig::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationConfig config;
  config.version = reader.requiredString("version");
  config.name = reader.requiredString("name");
  config.initialNode = reader.requiredString("initialNode");
  config.autoPlay = config_json::requiredBool(reader, "autoPlay");
  config.nodes = config_json::requiredList<TovixAnimationNode>(reader, "nodes", TovixAnimationNode::decode);
  config.edges = config_json::requiredList<TovixAnimationEdge>(reader, "edges", TovixAnimationEdge::decode);
  config.inputs = config_json::optionalList<TovixAnimationInput>(reader, "inputs", TovixAnimationInput::decode);
  config.physics = config_json::optionalRecord<PhysicsConfig>(reader, "physics");
  config.presentation = config_json::optionalRecord<MascotPresentationConfig>(reader, "presentation");
  return config;
}

nlohmann::json TovixAnimationConfig::encode() const {
  nlohmann::json json = {{"version", version},
                         {"name", name},
                         {"initialNode", initialNode},
                         {"autoPlay", autoPlay},
                         {"nodes", config_json::encodeList(nodes)},
                         {"edges", config_json::encodeList(edges)}};
  if (inputs) json["inputs"] = config_json::encodeList(*inputs);
  config_json::putOptionalRecord(json, "physics", physics);
  config_json::putOptionalRecord(json, "presentation", presentation);
  return json;
}

}  // namespace tovix::mascot
