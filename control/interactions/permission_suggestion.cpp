#include "control/interactions/permission_suggestion.h"

#include "agents/last_path_component.h"
#include "platform/user_characters.h"

namespace tovix::control {

namespace {

constexpr const char* kRuleKeys[] = {"toolName", "ruleContent"};
constexpr std::size_t kMaxLabelContent = 30;

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Only an array made entirely of objects gives rules.
std::optional<std::vector<PermissionSuggestion::Rule>> parseRules(const nlohmann::json& object) {
  const auto found = object.find("rules");
  if (found == object.end() || !found->is_array()) return std::nullopt;
  std::vector<PermissionSuggestion::Rule> rules;
  for (const auto& element : *found) {
    if (!element.is_object()) return std::nullopt;
    PermissionSuggestion::Rule rule;
    for (const auto* key : kRuleKeys) {
      if (auto value = stringMember(element, key)) rule.emplace(key, std::move(*value));
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::string valueOr(const PermissionSuggestion::Rule& rule, const char* key, const char* fallback) {
  const auto found = rule.find(key);
  return found == rule.end() ? fallback : found->second;
}

std::string removingAll(std::string text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

std::string addRulesLabel(const std::optional<std::vector<PermissionSuggestion::Rule>>& rules) {
  if (!rules || rules->empty()) return "Always allow";
  const auto& first = rules->front();
  const auto tool = valueOr(first, "toolName", "tool");
  const auto content = valueOr(first, "ruleContent", "");
  if (content.find("**") != std::string::npos) {
    return "Allow " + tool + " in " + agents::lastPathComponent(removingAll(content, "/**")) + "/";
  }
  if (content.empty()) return "Always allow " + tool;
  const auto shown = platform::characterCount(content) > kMaxLabelContent
                         ? platform::firstCharacters(content, kMaxLabelContent - 3) + "..."
                         : content;
  return "Always allow `" + shown + "`";
}

std::string setModeLabel(const std::optional<std::string>& mode) {
  if (!mode) return "Set mode";
  if (*mode == "acceptEdits") return "Auto-accept edits";
  if (*mode == "plan") return "Switch to plan mode";
  return *mode;
}

}  // namespace

std::vector<PermissionSuggestion> PermissionSuggestion::parseAll(const agents::AnyCodable::List& suggestions) {
  std::vector<PermissionSuggestion> parsed;
  for (const auto& element : suggestions) {
    const auto& object = element.json();
    if (!object.is_object()) continue;
    auto type = stringMember(object, "type");
    if (!type) continue;
    parsed.push_back({.id = platform::Uuid::random(),
                      .type = std::move(*type),
                      .destination = stringMember(object, "destination"),
                      .behavior = stringMember(object, "behavior"),
                      .rules = parseRules(object),
                      .mode = stringMember(object, "mode")});
  }
  return parsed;
}

std::string PermissionSuggestion::displayLabel() const {
  if (type == "addRules") return addRulesLabel(rules);
  if (type == "setMode") return setModeLabel(mode);
  return type;
}

std::vector<std::string> PermissionSuggestion::grantedRules() const {
  std::vector<std::string> texts;
  if (!rules) return texts;
  for (const auto& rule : *rules) {
    const auto content = valueOr(rule, "ruleContent", "");
    texts.push_back(valueOr(rule, "toolName", "tool") + (content.empty() ? "" : "(" + content + ")"));
  }
  return texts;
}

nlohmann::json PermissionSuggestion::toDict() const {
  nlohmann::json dict = {{"type", type}};
  if (destination) dict["destination"] = *destination;
  if (behavior) dict["behavior"] = *behavior;
  if (rules) dict["rules"] = *rules;
  if (mode) dict["mode"] = *mode;
  return dict;
}

}  // namespace tovix::control
