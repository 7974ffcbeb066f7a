#include "agents/open_code_question.h"

#include "platform/json_members.h"
#include "platform/json_reader.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

namespace key {
constexpr std::string_view label = "label";
constexpr std::string_view description = "description";
constexpr std::string_view question = "question";
constexpr std::string_view header = "header";
constexpr std::string_view options = "options";
constexpr std::string_view multiple = "multiple";
constexpr std::string_view custom = "custom";
}  // namespace key

std::vector<std::string> commaSeparatedPieces(std::string_view text) {
  std::vector<std::string> pieces;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = platform::trimWhitespaceAndNewlines(text.substr(0, comma));
    if (!piece.empty()) pieces.emplace_back(piece);
    if (comma == std::string_view::npos) return pieces;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

OpenCodeQuestionOption OpenCodeQuestionOption::fromJson(const nlohmann::json& json, std::string codingPath) {
  const platform::JsonObjectReader read(json, std::move(codingPath));
  return {.label = read.requiredString(key::label), .description = read.string(key::description)};
}

nlohmann::ordered_json OpenCodeQuestionOption::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json[std::string(key::label)] = label;
  platform::putMember(json, key::description, description);
  return json;
}

OpenCodeQuestion OpenCodeQuestion::fromJson(const nlohmann::json& json, std::string codingPath) {
  const platform::JsonObjectReader read(json, std::move(codingPath));
  OpenCodeQuestion q;
  q.question = read.requiredString(key::question);
  q.header = read.string(key::header);
  q.options = platform::requiredMember<std::vector<OpenCodeQuestionOption>>(read, key::options);
  q.multiple = read.boolean(key::multiple);
  q.custom = read.boolean(key::custom);
  return q;
}

nlohmann::ordered_json OpenCodeQuestion::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json[std::string(key::question)] = question;
  platform::putMember(json, key::header, header);
  nlohmann::ordered_json& list = json[std::string(key::options)] = nlohmann::ordered_json::array();
  for (const OpenCodeQuestionOption& option : options) list.push_back(option.toJson());
  platform::putMember(json, key::multiple, multiple);
  platform::putMember(json, key::custom, custom);
  return json;
}

std::vector<std::string> OpenCodeQuestion::answerList(const AnswerTexts& answers) const {
  const auto answer = answers.find(question);
  if (answer == answers.end()) return {};
  const std::string_view text = platform::trimWhitespaceAndNewlines(answer->second);
  if (text.empty()) return {};
  if (multiple.value_or(false)) {
    if (std::vector<std::string> pieces = commaSeparatedPieces(text); !pieces.empty()) return pieces;
  }
  return {std::string(text)};
}

}  // namespace tovix::agents
