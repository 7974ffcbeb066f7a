#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// One offered choice of an OpenCode question.
struct OpenCodeQuestionOption {
  std::string label;
  std::optional<std::string> description;

  // Reads one element of "options"; throws platform::DecodingError when it is
  // not an object, "label" is not a string or "description" is neither a
  // string nor null. `codingPath` names the element, for the error.
  static OpenCodeQuestionOption fromJson(const nlohmann::json& json, std::string codingPath);
  nlohmann::ordered_json toJson() const;
};

// One question of an OpenCode "question" interaction.
struct OpenCodeQuestion {
  // What the user answered on the card: answer text by question text.
  using AnswerTexts = std::map<std::string, std::string, std::less<>>;

  // Also the key of its answer in AnswerTexts.
  std::string question;
  std::optional<std::string> header;
  // May be empty.
  std::vector<OpenCodeQuestionOption> options;
  // Whether several options may be chosen; absent means no.
  std::optional<bool> multiple;
  std::optional<bool> custom;

  // Reads one element of "questions"; throws platform::DecodingError when it
  // is not an object, "question" is not a string, "options" is not an array
  // of options, or "header", "multiple" or "custom" has another type.
  static OpenCodeQuestion fromJson(const nlohmann::json& json, std::string codingPath);
  nlohmann::ordered_json toJson() const;

  // This question's answer in the form OpenCode takes it: the answer text,
  // trimmed, as the one element; for a multiple-choice question, its
  // comma-separated pieces, trimmed and without empty ones (the whole text
  // when no piece is left). No answer, or only white space, gives an empty
  // list.
  std::vector<std::string> answerList(const AnswerTexts& answers) const;
};

}  // namespace tovix::agents
