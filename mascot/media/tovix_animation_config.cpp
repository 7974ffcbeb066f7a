#include "mascot/media/tovix_animation_config.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/json_members.h"

namespace tovix::mascot {

using platform::JsonObjectReader;

TovixAnimationNode TovixAnimationNode::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.requiredString("id"), reader.requiredString("name"), reader.string("transparentThumbnailUrl"),
          reader.string("assetId")};
}

nlohmann::json TovixAnimationNode::toJson() const {
  nlohmann::json json = {{"id", id}, {"name", name}};
  platform::putMember(json, "transparentThumbnailUrl", transparentThumbnailUrl);
  platform::putMember(json, "assetId", assetId);
  return json;
}

TovixAnimationInput TovixAnimationInput::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationInput input{reader.requiredString("name"), reader.requiredString("type")};
  input.defaultValue = decodeConditionValue(reader.required("default", "Bool or Number"), reader.codingPath("default"));
  input.system = reader.boolean("system");
  return input;
}

nlohmann::json TovixAnimationInput::toJson() const {
  nlohmann::json json = {{"name", name}, {"type", type}, {"default", encodeConditionValue(defaultValue)}};
  platform::putMember(json, "system", system);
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

TovixAnimationConfig TovixAnimationConfig::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAnimationConfig config;
  config.version = reader.requiredString("version");
  config.name = reader.requiredString("name");
  config.initialNode = reader.requiredString("initialNode");
  config.autoPlay = platform::requiredMember<bool>(reader, "autoPlay");
  config.nodes = platform::requiredMember<std::vector<TovixAnimationNode>>(reader, "nodes");
  config.edges = platform::requiredMember<std::vector<TovixAnimationEdge>>(reader, "edges");
  config.inputs = platform::optionalMember<std::vector<TovixAnimationInput>>(reader, "inputs");
  config.physics = platform::optionalMember<PhysicsConfig>(reader, "physics");
  config.presentation = platform::optionalMember<MascotPresentationConfig>(reader, "presentation");
  return config;
}

nlohmann::json TovixAnimationConfig::toJson() const {
  nlohmann::json json = {{"version", version},
                         {"name", name},
                         {"initialNode", initialNode},
                         {"autoPlay", autoPlay},
                         {"nodes", platform::toJsonValue(nodes)},
                         {"edges", platform::toJsonValue(edges)}};
  platform::putMember(json, "inputs", inputs);
  platform::putMember(json, "physics", physics);
  platform::putMember(json, "presentation", presentation);
  return json;
}

}  // namespace tovix::mascot
