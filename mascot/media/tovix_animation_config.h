#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "mascot/media/mascot_presentation_config.h"
#include "mascot/media/physics_config.h"
#include "mascot/media/tovix_animation_edge.h"

namespace tovix::mascot {

// A pose of the animation graph.
struct TovixAnimationNode {
  std::string id;
  std::string name;
  std::optional<std::string> transparentThumbnailUrl;
  std::optional<std::string> assetId;

  static TovixAnimationNode fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// An input the graph declares, with its starting value (JSON key "default").
struct TovixAnimationInput {
  std::string name;
  std::string type;
  ConditionValue defaultValue = false;
  std::optional<bool> system;

  static TovixAnimationInput fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// A mascot's animation graph: poses, the clips between them and the settings
// that go with it. Read all or nothing (`fromJson` throws
// platform::DecodingError); references between ids are not checked here.
struct TovixAnimationConfig {
  std::string version;
  std::string name;
  std::string initialNode;
  bool autoPlay = false;
  std::vector<TovixAnimationNode> nodes;
  std::vector<TovixAnimationEdge> edges;
  std::optional<std::vector<TovixAnimationInput>> inputs;
  std::optional<PhysicsConfig> physics;
  std::optional<MascotPresentationConfig> presentation;

  // The clip a pose rests in among `edges`: the first unconditional edge with
  // an HEVC file, else the first edge with one, else the first edge.
  static std::optional<TovixAnimationEdge> mainLoopEdge(const std::vector<TovixAnimationEdge>& edges);
  // The main loop among the loops of the initial node onto itself.
  std::optional<TovixAnimationEdge> canonicalInitialLoopEdge() const;

  static TovixAnimationConfig fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
