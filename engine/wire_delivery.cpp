#include "engine/wire_delivery.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>

#include "engine/json_reader.h"

namespace tovix::engine {

namespace {

// Reads one record: every listed key at most once, other keys skipped. The
// first `required` keys of the table must be present; the first missing one is
// reported at the closing brace.
template <std::size_t N, class ReadField>
void read_record(JsonReader& reader, std::string_view expected, const std::array<std::string_view, N>& keys,
                 std::size_t required, ReadField read_field) {
  reader.begin_object(expected);
  std::bitset<N> seen;
  for (bool first = true; auto key = reader.next_key(first); first = false) {
    const auto found = std::find(keys.begin(), keys.end(), *key);
    if (found == keys.end()) {
      reader.skip();
      continue;
    }
    const auto field = static_cast<std::size_t>(found - keys.begin());
    if (seen[field]) reader.fail("duplicate field `" + std::string(keys[field]) + "`");
    seen[field] = true;
    read_field(field);
  }
  for (std::size_t field = 0; field < required; ++field) {
    if (!seen[field]) reader.fail("missing field `" + std::string(keys[field]) + "`");
  }
}

template <class ReadElement>
void read_sequence(JsonReader& reader, ReadElement read_element) {
  reader.begin_array();
  for (bool first = true; reader.next_element(first); first = false) read_element();
}

template <class Read>
auto nullable(JsonReader& reader, Read read) -> std::optional<decltype(read())> {
  if (reader.peek() == JsonKind::Null) {
    reader.null();
    return std::nullopt;
  }
  return read();
}

std::optional<std::string> nullable_string(JsonReader& reader) {
  return nullable(reader, [&] { return std::string(reader.string()); });
}

// The tolerant readers of the first reading.

std::optional<double> any_number(JsonReader& reader) {
  if (reader.peek() == JsonKind::Number) return reader.number();
  reader.skip();
  return std::nullopt;
}

std::optional<std::vector<std::optional<std::string>>> any_names(JsonReader& reader) {
  switch (reader.peek()) {
    case JsonKind::Null:
      reader.null();
      return std::nullopt;
    case JsonKind::Array: {
      std::vector<std::optional<std::string>> names;
      read_sequence(reader, [&] {
        if (reader.peek() == JsonKind::String) {
          names.emplace_back(std::string(reader.string()));
        } else {
          reader.skip();
          names.emplace_back(std::nullopt);
        }
      });
      return names;
    }
    default:
      reader.skip();
      return std::vector<std::optional<std::string>>{std::nullopt};
  }
}

std::optional<double> graph_version(JsonReader& reader) {
  if (reader.peek() != JsonKind::Object) {
    reader.skip();
    return std::nullopt;
  }
  std::optional<double> version;
  reader.begin_object("a map");
  for (bool first = true; auto key = reader.next_key(first); first = false) {
    if (*key == "runtimeGraphSchemaVersion") {
      version = any_number(reader);  // a repeated key replaces the earlier value
    } else {
      reader.skip();
    }
  }
  return version;
}

// The strict records of the second reading.

WireScalar read_scalar(JsonReader& reader) {
  WireScalar scalar;
  switch (reader.peek()) {
    case JsonKind::Boolean:
      scalar.kind = WireScalar::Kind::Boolean;
      scalar.value = RawValue::boolean(reader.boolean());
      break;
    case JsonKind::Number:
      scalar.kind = WireScalar::Kind::Number;
      scalar.value = RawValue::number(reader.number());
      break;
    case JsonKind::String:
      scalar.kind = WireScalar::Kind::String;
      scalar.text = reader.string();
      break;
    default:
      reader.skip();
  }
  return scalar;
}

RawValue read_raw_value(JsonReader& reader) {
  switch (reader.peek()) {
    case JsonKind::Boolean:
      return RawValue::boolean(reader.boolean());
    case JsonKind::Number:
      return RawValue::number(reader.number());
    default:
      reader.invalid_type("a boolean or a number");
  }
}

WireCondition read_condition(JsonReader& reader) {
  enum Field { Input, Op, Operator, Value };
  static constexpr std::array<std::string_view, 4> kKeys = {"input", "op", "operator", "value"};
  WireCondition condition;
  read_record(reader, "struct WireCondition", kKeys, 1, [&](std::size_t field) {
    switch (field) {
      case Input:
        condition.input = reader.string();
        break;
      case Op:
        condition.op = read_scalar(reader);
        break;
      case Operator:
        condition.has_operator = reader.peek() != JsonKind::Null;
        reader.skip();
        break;
      case Value:
        condition.value = read_scalar(reader);
        break;
    }
  });
  return condition;
}

std::vector<WireCondition> read_conditions(JsonReader& reader) {
  std::vector<WireCondition> conditions;
  read_sequence(reader, [&] { conditions.push_back(read_condition(reader)); });
  return conditions;
}

constexpr std::array<std::string_view, 4> kFileKeys = {"webm", "hevc", "stacked", "av1"};

// Whether the record names a file.
bool read_files(JsonReader& reader, std::string_view expected, bool with_variants);

bool read_variants(JsonReader& reader) {
  if (reader.peek() == JsonKind::Null) {
    reader.null();
    return false;
  }
  std::map<std::string, bool, std::less<>> sizes;  // a repeated size replaces the earlier one
  reader.begin_object("a map of sizes");
  for (bool first = true; auto key = reader.next_key(first); first = false) {
    std::string size(*key);
    sizes[std::move(size)] = read_files(reader, "struct WireFiles", false);
  }
  return std::any_of(sizes.begin(), sizes.end(), [](const auto& entry) { return entry.second; });
}

bool read_files(JsonReader& reader, std::string_view expected, bool with_variants) {
  static constexpr std::array<std::string_view, 5> kVideoKeys = {"webm", "hevc", "stacked", "av1", "variants"};
  bool named = false;
  const auto read_field = [&](std::size_t field) {
    if (field < kFileKeys.size()) {
      named = nullable_string(reader).has_value() || named;
    } else {
      named = read_variants(reader) || named;
    }
  };
  if (with_variants) {
    read_record(reader, expected, kVideoKeys, 0, read_field);
  } else {
    read_record(reader, expected, kFileKeys, 0, read_field);
  }
  return named;
}

std::optional<bool> read_sound(JsonReader& reader) {
  if (reader.peek() == JsonKind::Null) {
    reader.null();
    return std::nullopt;
  }
  static constexpr std::array<std::string_view, 2> kKeys = {"url", "loop"};
  bool has_url = false;
  bool loops = false;
  read_record(reader, "struct WireSound", kKeys, 0, [&](std::size_t field) {
    if (field == 0) {
      has_url = nullable_string(reader).has_value();
    } else {
      loops = nullable(reader, [&] { return reader.boolean(); }).value_or(false);
    }
  });
  return has_url ? std::optional<bool>(loops) : std::nullopt;
}

WireEdge read_edge(JsonReader& reader) {
  enum Field {
    Id, Source, Target, IsLoop, Duration, Speed, SpeedInput, Priority, Conditions, ConditionGroups, Videos, Sound
  };
  static constexpr std::array<std::string_view, 12> kKeys = {
      "id", "source", "target", "isLoop", "duration", "speed", "speedInput", "priority",
      "conditions", "conditionGroups", "videos", "sound"};
  WireEdge edge;
  read_record(reader, "struct WireEdge", kKeys, 5, [&](std::size_t field) {
    switch (field) {
      case Id:
        edge.id = reader.string();
        break;
      case Source:
        edge.source = reader.string();
        break;
      case Target:
        edge.target = reader.string();
        break;
      case IsLoop:
        edge.isLoop = reader.boolean();
        break;
      case Duration:
        edge.duration = reader.number();
        break;
      case Speed:
        edge.speed = nullable(reader, [&] { return reader.number(); });
        break;
      case SpeedInput:
        edge.speedInput = nullable_string(reader);
        break;
      case Priority:
        edge.priority = nullable(reader, [&] { return reader.number(); });
        break;
      case Conditions:
        edge.conditions = nullable(reader, [&] { return read_conditions(reader); });
        break;
      case ConditionGroups:
        edge.conditionGroups = nullable(reader, [&] {
          std::vector<std::vector<WireCondition>> groups;
          read_sequence(reader, [&] { groups.push_back(read_conditions(reader)); });
          return groups;
        });
        break;
      case Videos:
        edge.names_video = read_files(reader, "struct WireVideos", true);
        break;
      case Sound:
        edge.sound_loops = read_sound(reader);
        break;
    }
  });
  return edge;
}

std::string read_node(JsonReader& reader) {
  static constexpr std::array<std::string_view, 1> kKeys = {"id"};
  std::string id;
  read_record(reader, "struct WireNode", kKeys, 1, [&](std::size_t) { id = reader.string(); });
  return id;
}

WireInput read_input(JsonReader& reader) {
  enum Field { Name, Type, Default };
  static constexpr std::array<std::string_view, 3> kKeys = {"name", "type", "default"};
  WireInput input;
  read_record(reader, "struct WireInput", kKeys, 3, [&](std::size_t field) {
    switch (field) {
      case Name:
        input.name = reader.string();
        break;
      case Type:
        input.type = reader.string();
        break;
      case Default:
        input.default_value = read_raw_value(reader);
        break;
    }
  });
  return input;
}

WireGraph read_graph(JsonReader& reader) {
  enum Field { InitialNode, Nodes, Edges, Inputs };
  static constexpr std::array<std::string_view, 4> kKeys = {"initialNode", "nodes", "edges", "inputs"};
  WireGraph graph;
  read_record(reader, "struct WireGraph", kKeys, 3, [&](std::size_t field) {
    switch (field) {
      case InitialNode:
        graph.initialNode = reader.string();
        break;
      case Nodes:
        read_sequence(reader, [&] { graph.nodes.push_back(read_node(reader)); });
        break;
      case Edges:
        read_sequence(reader, [&] { graph.edges.push_back(read_edge(reader)); });
        break;
      case Inputs:
        read_sequence(reader, [&] { graph.inputs.push_back(read_input(reader)); });
        break;
    }
  });
  return graph;
}

}  // namespace

WireVersions read_versions(std::string_view text) {
  enum Field { DeliverySchemaVersion, PlayerContract, Requires, RuntimeGraph };
  static constexpr std::array<std::string_view, 4> kKeys = {"deliverySchemaVersion", "playerContract", "requires",
                                                            "runtimeGraph"};
  JsonReader reader(text);
  WireVersions versions;
  read_record(reader, "struct WireVersions", kKeys, 0, [&](std::size_t field) {
    switch (field) {
      case DeliverySchemaVersion:
        versions.delivery_schema_version = any_number(reader);
        break;
      case PlayerContract:
        versions.player_contract = any_number(reader);
        break;
      case Requires:
        versions.requires_ = any_names(reader);
        break;
      case RuntimeGraph:
        versions.runtime_graph_schema_version = graph_version(reader);
        break;
    }
  });
  reader.end();
  return versions;
}

WireGraph read_delivery(std::string_view text) {
  static constexpr std::array<std::string_view, 1> kKeys = {"runtimeGraph"};
  JsonReader reader(text);
  WireGraph graph;
  read_record(reader, "struct WireDelivery", kKeys, 1, [&](std::size_t) { graph = read_graph(reader); });
  reader.end();
  return graph;
}

}  // namespace tovix::engine
