#include "mascot/media/mascot_config_compatibility.h"

#include <set>
#include <string_view>

#include "mascot/media/mascot_config_upgrader.h"

namespace tovix::mascot {

namespace {

const std::set<std::string, std::less<>>& unsupportedLegacyInputs() {
  static const std::set<std::string, std::less<>> names = {
      "clicked",
      "mouseOver",
      "user::isHovering",
      "user::mouseEntered",
      "user::mouseExited",
      "self::doubleClicked",
      "self::wasPickedUp",
      "self::wasDropped",
      "self::wasFlung",
      "hitGround",
      "hitRight",
      "hitLeft",
      "hitTop",
      "blocked",
      "isGrounded",
      "user::isIdle",
      "user::wentIdle",
      "user::cameBack",
      "user::typingActive",
      "user::startedTyping",
      "user::stoppedTyping",
  };
  return names;
}

// Condition inputs edge by edge (plain conditions, then groups), then the
// declared inputs: the same positions before and after an upgrade.
std::vector<std::string> inputNames(const TovixAnimationConfig& config) {
  std::vector<std::string> names;
  for (const auto& edge : config.edges) {
    edge.forEachCondition([&names](const TovixAnimationCondition& condition) { names.push_back(condition.input); });
  }
  if (config.inputs) {
    for (const auto& input : *config.inputs) names.push_back(input.name);
  }
  return names;
}

std::vector<std::string> missingNodeReferences(const TovixAnimationConfig& config) {
  std::set<std::string> nodeIds;
  for (const auto& node : config.nodes) nodeIds.insert(node.id);
  std::set<std::string> missing;
  if (!nodeIds.contains(config.initialNode)) missing.insert("initialNode:" + config.initialNode);
  for (const auto& edge : config.edges) {
    if (edge.source != "*" && !nodeIds.contains(edge.source))
      missing.insert("edge:" + edge.id + ":source:" + edge.source);
    if (!nodeIds.contains(edge.target)) missing.insert("edge:" + edge.id + ":target:" + edge.target);
  }
  return {missing.begin(), missing.end()};
}

std::string countedPart(std::size_t count, std::string_view noun, std::string_view suffix = {}) {
  std::string part = std::to_string(count);
  part += noun;
  if (count != 1) part += "s";
  part += suffix;
  return part;
}

}  // namespace

std::string MascotConfigCompatibilityReport::summary() const {
  std::vector<std::string> parts;
  if (changedInputCount >= 1) parts.push_back(countedPart(changedInputCount, " old input", " upgraded"));
  if (!unsupportedLegacyInputs.empty()) {
    parts.push_back(countedPart(unsupportedLegacyInputs.size(), " unsupported legacy input"));
  }
  if (!missingNodeReferences.empty()) {
    parts.push_back(countedPart(missingNodeReferences.size(), " broken node reference"));
  }
  if (parts.empty()) return "Graph is compatible";
  std::string summary = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) summary += ", " + parts[i];
  return summary;
}

MascotConfigCompatibilityReport MascotConfigCompatibility::report(const TovixAnimationConfig& config) {
  const TovixAnimationConfig upgraded = MascotConfigUpgrader::upgrade(config);
  const auto before = inputNames(config);
  const auto after = inputNames(upgraded);
  MascotConfigCompatibilityReport report;
  std::set<std::string> unsupported;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) ++report.changedInputCount;
    if (unsupportedLegacyInputs().contains(before[i])) unsupported.insert(before[i]);
  }
  report.unsupportedLegacyInputs.assign(unsupported.begin(), unsupported.end());
  report.missingNodeReferences = missingNodeReferences(upgraded);
  return report;
}

}  // namespace tovix::mascot
