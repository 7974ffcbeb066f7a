#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace tovix::engine {

// The first reading of a delivery document: only its versions and features,
// tolerating any JSON in them.
struct WireVersions {
  std::optional<double> delivery_schema_version;
  std::optional<double> player_contract;
  // Absent: no list. An entry without a name is not a string.
  std::optional<std::vector<std::optional<std::string>>> requires_;
  std::optional<double> runtime_graph_schema_version;
};

// A value sorted into boolean, number, string or anything else.
struct WireScalar {
  enum class Kind { Boolean, Number, String, Other };
  Kind kind = Kind::Other;
  RawValue value;  // Boolean and Number
  std::string text;  // String
};

struct WireCondition {
  std::string input;
  std::optional<WireScalar> op;
  bool has_operator = false;  // a non-null `operator` key
  std::optional<WireScalar> value;
};

struct WireEdge {
  std::string id;
  std::string source;
  std::string target;
  bool isLoop = false;
  double duration = 0.0;
  std::optional<double> speed;
  std::optional<std::string> speedInput;
  std::optional<double> priority;
  std::optional<std::vector<WireCondition>> conditions;
  std::optional<std::vector<std::vector<WireCondition>>> conditionGroups;
  bool names_video = false;  // the videos name at least one file, directly or in a variant
  std::optional<bool> sound_loops;  // absent when there is no sound address
};

struct WireInput {
  std::string name;
  std::string type;
  RawValue default_value;
};

struct WireGraph {
  std::string initialNode;
  std::vector<std::string> nodes;  // node ids
  std::vector<WireEdge> edges;
  std::vector<WireInput> inputs;
};

// Both readings throw JsonError with the reader's message and position.
WireVersions read_versions(std::string_view text);
// The second, strict reading: the document's `runtimeGraph`.
WireGraph read_delivery(std::string_view text);

}  // namespace tovix::engine
