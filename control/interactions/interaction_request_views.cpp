#include <algorithm>
#include <string_view>

#include "control/interactions/interaction_request.h"
#include "control/interactions/plan_file_loader.h"
#include "platform/user_characters.h"
#include "platform/log.h"
#include "platform/text.h"

namespace tovix::control {

namespace {

constexpr std::size_t kMaxPreviewCharacters = 200;
constexpr const char* kPlanTool = "ExitPlanMode";
constexpr const char* kQuestionTool = "AskUserQuestion";

const nlohmann::json* member(const agents::AnyCodable::Map& input, std::string_view key) {
  const auto found = input.find(key);
  return found == input.end() ? nullptr : &found->second.json();
}

std::optional<std::string> inputString(const agents::AnyCodable::Map& input, std::string_view key) {
  const auto* value = member(input, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The input's "questions" when it is an array whose every element is an object.
const nlohmann::json* questionObjects(const agents::AnyCodable::Map& input) {
  const auto* questions = member(input, "questions");
  if (!questions || !questions->is_array()) return nullptr;
  const bool allObjects = std::all_of(questions->begin(), questions->end(),
                                      [](const nlohmann::json& element) { return element.is_object(); });
  return allObjects ? questions : nullptr;
}

std::optional<std::string> firstStringOf(const agents::AnyCodable::Map& input,
                                         std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    if (auto text = inputString(input, key)) return text;
  }
  return std::nullopt;
}

// Spaces and tabs only; line breaks stay.
std::string trimmingSpacesAndTabs(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

std::string previewSource(const agents::AnyCodable::Map& input) {
  if (auto text = firstStringOf(input, {"command", "cmd", "file_path", "path"})) return std::move(*text);
  if (const auto* questions = questionObjects(input); questions && !questions->empty()) {
    if (auto question = stringMember(questions->front(), "question")) return std::move(*question);
  }
  for (const auto& [key, value] : input) {
    if (const auto text = value.stringValue(); text && !text->empty()) return std::string(*text);
  }
  return {};
}

// Line feeds become spaces and runs of spaces one space.
std::string oneLine(std::string_view text) {
  std::string line;
  for (auto c : text) {
    if (c == '\n') c = ' ';
    if (c == ' ' && !line.empty() && line.back() == ' ') continue;
    line.push_back(c);
  }
  return line;
}

std::string fullText(const agents::AnyCodable::Map& input) {
  if (auto text = firstStringOf(input, {"command", "cmd", "content"})) return std::move(*text);
  if (auto path = inputString(input, "file_path")) {
    const auto oldString = inputString(input, "old_string");
    const auto newString = inputString(input, "new_string");
    if (oldString && newString) return *path + "\n\n-" + *oldString + "\n+" + *newString;
    return std::move(*path);
  }
  if (const auto* questions = questionObjects(input)) {
    std::string joined;
    for (const auto& object : *questions) {
      const auto question = stringMember(object, "question");
      if (!question) continue;
      if (!joined.empty()) joined += "\n\n";
      joined += *question;
    }
    return joined;
  }
  if (auto prompt = inputString(input, "prompt")) return std::move(*prompt);
  std::string lines;
  for (const auto& [key, value] : input) {
    const auto text = value.stringValue();
    if (!text || text->empty()) continue;
    if (!lines.empty()) lines += "\n";
    lines += key + ": " + std::string(*text);
  }
  return lines;
}

std::optional<ParsedQuestion> parseQuestion(const nlohmann::json& element) {
  if (!element.is_object()) return std::nullopt;
  auto question = stringMember(element, "question");
  if (!question) return std::nullopt;
  ParsedQuestion parsed{.question = std::move(*question), .header = stringMember(element, "header")};
  const auto multiSelect = element.find("multiSelect");
  parsed.multiSelect = multiSelect != element.end() && multiSelect->is_boolean() && multiSelect->get<bool>();
  const auto options = element.find("options");
  if (options != element.end() && options->is_array()) {
    for (const auto& option : *options) {
      if (!option.is_object()) continue;
      auto label = stringMember(option, "label");
      if (!label) continue;
      parsed.options.push_back({.label = std::move(*label), .description = stringMember(option, "description")});
    }
  }
  return parsed;
}

// The input's own plan, when it is more than white space.
std::optional<std::string> inlinePlan(const InteractionRequest& request) {
  if (!request.toolInput) return std::nullopt;
  const auto content = inputString(*request.toolInput, "planContent");
  if (!content) return std::nullopt;
  const auto trimmed = platform::trimWhitespaceAndNewlines(*content);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace

nlohmann::json InteractionRequest::toolInputValues() const {
  auto values = nlohmann::json::object();
  if (!toolInput) return values;
  for (const auto& [key, value] : *toolInput) values[key] = value.json();
  return values;
}

std::string InteractionRequest::toolInputPreview() const {
  if (!toolInput) return {};
  auto preview = trimmingSpacesAndTabs(oneLine(previewSource(*toolInput)));
  if (platform::characterCount(preview) <= kMaxPreviewCharacters) return preview;
  return platform::firstCharacters(preview, kMaxPreviewCharacters) + "...";
}

std::string InteractionRequest::fullToolInputText() const {
  if (!toolInput) return {};
  return trimmingSpacesAndTabs(fullText(*toolInput));
}

std::optional<std::vector<ParsedQuestion>> InteractionRequest::parsedQuestions() const {
  if (toolName != kQuestionTool || !toolInput) return std::nullopt;
  const auto* questions = member(*toolInput, "questions");
  if (!questions) return std::nullopt;
  if (!questions->is_array()) {
    platform::consoleLine(std::string("parsedQuestions: unexpected type for questions: ") + questions->type_name());
    return std::nullopt;
  }
  std::vector<ParsedQuestion> parsed;
  for (const auto& element : *questions) {
    if (auto question = parseQuestion(element)) parsed.push_back(std::move(*question));
  }
  if (parsed.empty()) return std::nullopt;
  return parsed;
}

InteractionRequestStyle InteractionRequest::displayRequestStyle() const {
  if (toolName == kPlanTool) return InteractionRequestStyle::planApproval;
  if (parsedQuestions()) return InteractionRequestStyle::question;
  if (notificationType == "elicitation_dialog") return InteractionRequestStyle::form;
  return InteractionRequestStyle::toolApproval;
}

std::optional<std::string> InteractionRequest::planFileContent(const PlanFileLoader& plans) const {
  if (toolName != kPlanTool) return std::nullopt;
  if (auto plan = inlinePlan(*this)) return plan;
  return plans.plan(id);
}

bool InteractionRequest::needsPlanFile() const { return toolName == kPlanTool && !inlinePlan(*this); }

std::vector<PermissionSuggestion> InteractionRequest::permissionSuggestionsDisplay() const {
  if (!permissionSuggestions) return {};
  return PermissionSuggestion::parseAll(*permissionSuggestions);
}

}  // namespace tovix::control
