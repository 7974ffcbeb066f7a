#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "mascot/behavior/condition_value.h"
#include "mascot/media/edge_movement.h"
#include "mascot/media/edge_sound.h"

namespace tovix::mascot {

// A bare JSON Boolean or number; anything else throws platform::DecodingError
// ("Expected Bool or Number").
ConditionValue decodeConditionValue(const nlohmann::json& json, const std::string& codingPath = {});
nlohmann::json encodeConditionValue(const ConditionValue& value);

// One test of a named input; read without "op" and "value" it means "the
// input is true".
struct TovixAnimationCondition {
  std::string input;
  std::string op = "==";
  ConditionValue value = true;

  static TovixAnimationCondition fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// The clip files of one edge.
struct TovixAnimationVideos {
  std::optional<std::string> webm;
  std::optional<std::string> hevc;

  static TovixAnimationVideos fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// A clip leading from one pose to another ("*" as source: from any pose).
struct TovixAnimationEdge {
  std::string id;
  std::string source;
  std::string target;
  bool isLoop = false;
  double duration = 0;
  std::optional<std::vector<TovixAnimationCondition>> conditions;
  std::optional<std::vector<std::vector<TovixAnimationCondition>>> conditionGroups;
  TovixAnimationVideos videos;
  std::optional<std::string> videoAssetId;
  std::optional<double> priority;
  std::optional<double> speed;
  std::optional<EdgeSound> sound;
  std::optional<EdgeMovement> movement;

  // Allowed without any condition holding: every non-empty list of groups
  // holds only empty groups, or, without groups, no conditions.
  bool isUnconditional() const;
  // Groups present and holding at least one group; they then replace
  // `conditions`.
  bool hasConditionGroups() const;

  // Calls `visit` with every condition: the plain list, then each group's.
  template <class Visit>
  void forEachCondition(Visit&& visit) const {
    if (conditions) {
      for (const auto& condition : *conditions) visit(condition);
    }
    if (conditionGroups) {
      for (const auto& group : *conditionGroups) {
        for (const auto& condition : group) visit(condition);
      }
    }
  }

  static TovixAnimationEdge fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
