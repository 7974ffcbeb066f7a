#include "engine/load.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/graph_builder.h"
#include "engine/json_reader.h"
#include "engine/wire_delivery.h"

namespace tovix::engine {

namespace {

constexpr std::array<std::string_view, 2> kSupportedFeatures = {"any-state", "condition-groups"};

// Plain decimal with the fewest digits that read back to the same value: no
// exponent and no trailing ".0".
std::string plain_decimal(double value) {
  std::array<char, 400> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return std::string(text.data(), result.ptr);
}

std::optional<Refusal> check_versions(const WireVersions& versions) {
  if (versions.delivery_schema_version != 1.0) {
    return Refusal{"unsupported_delivery", "deliverySchemaVersion must be 1"};
  }
  if (versions.player_contract && *versions.player_contract != 1.0) {
    return Refusal{"unsupported_contract", "playerContract " + plain_decimal(*versions.player_contract)};
  }
  for (const auto& entry : versions.requires_.value_or(std::vector<std::optional<std::string>>{})) {
    if (!entry) return Refusal{"missing_feature", "requires lists something that is not a name"};
    if (std::find(kSupportedFeatures.begin(), kSupportedFeatures.end(), *entry) == kSupportedFeatures.end()) {
      return Refusal{"missing_feature", *entry};
    }
  }
  if (versions.runtime_graph_schema_version != 1.0) {
    return Refusal{"unsupported_graph", "runtimeGraphSchemaVersion must be 1"};
  }
  return std::nullopt;
}

}  // namespace

std::variant<Graph, Refusal> load_graph(std::string_view text) {
  try {
    if (auto refusal = check_versions(read_versions(text))) return std::move(*refusal);
    return build_graph(read_delivery(text));
  } catch (const JsonError& error) {
    return Refusal{"unreadable", error.what()};
  }
}

std::variant<Engine, Refusal> load(std::string_view text) {
  auto graph = load_graph(text);
  if (auto* refusal = std::get_if<Refusal>(&graph)) return std::move(*refusal);
  return Engine(std::move(std::get<Graph>(graph)));
}

}  // namespace tovix::engine
