#include "mascot/media/mascot_config_upgrader.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace tovix::mascot {

namespace {

constexpr std::string_view kClaudePrefix = "claudeCode::";

const std::map<std::string, std::string, std::less<>>& legacyClaudeBehaviorInputs() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"isIdle", "behavior::rest"},          {"isWorking", "behavior::working"},    {"isAlert", "behavior::attention"},
      {"isCompacting", "behavior::waiting"}, {"hasPending", "behavior::attention"},
  };
  return table;
}

const std::map<std::string, std::string, std::less<>>& legacyInputs() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"loopCount", "node::loopCount"},
      {"nodeTime", "node::nodeTime"},
      {"agent::isIdle", "behavior::rest"},
      {"agent::isWorking", "behavior::working"},
      {"agent::isAlert", "behavior::attention"},
      {"agent::hasPending", "behavior::attention"},
      {"agent::isCompacting", "behavior::waiting"},
      {"behavior::interact", "behavior::attention"},
  };
  return table;
}

bool isLegacy(const std::string& name) { return MascotConfigUpgrader::inputName(name) != name; }

}  // namespace

std::string MascotConfigUpgrader::inputName(const std::string& name) {
  const auto& table = name.starts_with(kClaudePrefix) ? legacyClaudeBehaviorInputs() : legacyInputs();
  const std::string_view key =
      name.starts_with(kClaudePrefix) ? std::string_view(name).substr(kClaudePrefix.size()) : std::string_view(name);
  const auto found = table.find(key);
  return found != table.end() ? found->second : name;
}

TovixAnimationConfig MascotConfigUpgrader::upgrade(TovixAnimationConfig config) {
  for (auto& edge : config.edges) {
    if (edge.conditions) {
      for (auto& condition : *edge.conditions) condition.input = inputName(condition.input);
    }
    if (edge.conditionGroups) {
      for (auto& group : *edge.conditionGroups) {
        for (auto& condition : group) condition.input = inputName(condition.input);
      }
    }
  }
  if (config.inputs) {
    for (auto& input : *config.inputs) input.name = inputName(input.name);
  }
  return config;
}

bool MascotConfigUpgrader::needsUpgrade(const TovixAnimationConfig& config) {
  for (const auto& edge : config.edges) {
    bool legacy = false;
    edge.forEachCondition([&legacy](const TovixAnimationCondition& condition) { legacy |= isLegacy(condition.input); });
    if (legacy) return true;
  }
  return config.inputs && std::any_of(config.inputs->begin(), config.inputs->end(),
                                      [](const auto& input) { return isLegacy(input.name); });
}

}  // namespace tovix::mascot
