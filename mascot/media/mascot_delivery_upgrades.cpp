#include "mascot/media/mascot_delivery_upgrades.h"

#include <algorithm>

#include "engine/input_names.h"
#include "mascot/behavior/mascot_raw_input.h"
#include "mascot/media/mascot_config_upgrader.h"

namespace tovix::mascot {

using nlohmann::json;

namespace {

// Whether `object[key]` is an array whose every element passes `is`.
bool isUniformArray(const json& object, const char* key, bool (json::*is)() const noexcept) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array() && std::all_of(found->begin(), found->end(), [is](const json& e) {
           return (e.*is)();
         });
}

void renameStringMember(json& object, const char* key) {
  const auto found = object.find(key);
  if (found != object.end() && found->is_string()) *found = upgradedInputName(found->get<std::string>());
}

json upgradedCondition(json condition) {
  const auto input = condition.find("input");
  if (input == condition.end() || !input->is_string()) return condition;
  const std::string name = upgradedInputName(input->get<std::string>());
  *input = name;
  if (name == engine::kNodeTime) {
    const auto op = condition.find("op");
    if (op == condition.end() || !op->is_string() || *op == "==") condition["op"] = ">=";
  }
  return condition;
}

void upgradeEdge(json& edge) {
  if (isUniformArray(edge, "conditions", &json::is_object)) {
    for (auto& condition : edge["conditions"]) condition = upgradedCondition(std::move(condition));
  }
  if (isUniformArray(edge, "conditionGroups", &json::is_array)) {
    auto& groups = edge["conditionGroups"];
    const auto objectsOnly = [](const json& group) {
      return std::all_of(group.begin(), group.end(), [](const json& c) { return c.is_object(); });
    };
    if (std::all_of(groups.begin(), groups.end(), objectsOnly)) {
      for (auto& group : groups) {
        for (auto& condition : group) condition = upgradedCondition(std::move(condition));
      }
    }
  }
  renameStringMember(edge, "speedInput");
}

}  // namespace

std::string upgradedInputName(const std::string& name) {
  if (name == MascotRawInput::Interactive::clicked) return std::string(engine::kClick);
  return MascotConfigUpgrader::inputName(name);
}

void applyMacUpgrades(MascotDeliveryDocument& document) {
  if (!document.root.is_object()) return;  // holds no graph to upgrade
  auto& graph = document.root["runtimeGraph"];
  if (!graph.is_object()) graph = json::object();
  if (isUniformArray(graph, "edges", &json::is_object)) {
    for (auto& edge : graph["edges"]) upgradeEdge(edge);
  }
  if (isUniformArray(graph, "inputs", &json::is_object)) {
    for (auto& input : graph["inputs"]) renameStringMember(input, "name");
  }
}

}  // namespace tovix::mascot
