#include "agents/connectors/grok_acp_question_transport.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tovix::agents {

namespace {

const nlohmann::json kCancelledQuestion = {{"outcome", "cancelled"}};

std::vector<std::string> optionLabels(const nlohmann::json& question) {
  std::vector<std::string> labels;
  const auto options = question.find("options");
  if (options == question.end() || !options->is_array()) return labels;
  for (const auto& option : *options) {
    if (option.is_object() && option.contains("label") && option["label"].is_string()) {
      labels.push_back(option["label"].get<std::string>());
    }
  }
  return labels;
}

// The labels that the answer names, in its order; a multiple-choice answer
// lists them separated by ", ".
std::vector<std::string> selection(const std::string& answer, const std::vector<std::string>& labels,
                                   bool multiSelect) {
  const auto isLabel = [&](std::string_view entry) { return std::ranges::find(labels, entry) != labels.end(); };
  std::vector<std::string> chosen;
  if (!multiSelect) {
    if (isLabel(answer)) chosen.push_back(answer);
    return chosen;
  }
  constexpr std::string_view separator = ", ";
  std::string_view rest = answer;
  for (;;) {
    const auto end = rest.find(separator);
    const auto entry = rest.substr(0, end);
    if (isLabel(entry)) chosen.emplace_back(entry);
    if (end == std::string_view::npos) return chosen;
    rest.remove_prefix(end + separator.size());
  }
}

// The input's "answers" when it maps strings to strings; else no answers.
nlohmann::json answersMember(const nlohmann::json& input) {
  const auto answers = input.is_object() ? input.find("answers") : input.end();
  if (answers == input.end() || !answers->is_object()) return nlohmann::json::object();
  const bool allText = std::ranges::all_of(*answers, [](const auto& answer) { return answer.is_string(); });
  return allText ? *answers : nlohmann::json::object();
}

}  // namespace

GrokACPQuestionTransport::GrokACPQuestionTransport(std::shared_ptr<GrokACPBridge> bridge, GrokACPRequestID requestID,
                                                   nlohmann::json questions)
    : GrokACPRemoteClosable({control::ResponseCapability::textInput, control::ResponseCapability::updatedInput},
                            std::move(bridge), std::move(requestID)),
      questions_(std::move(questions)) {}

bool GrokACPQuestionTransport::sendDecision(control::PermissionDecision decision) {
  if (decision == control::PermissionDecision::allow) return false;
  return resolve([] { return kCancelledQuestion; });
}

bool GrokACPQuestionTransport::sendAllowWithUpdatedInput(const nlohmann::json& input) {
  return resolve([&] { return acceptedResult(questions_, answersMember(input)); });
}

void GrokACPQuestionTransport::cancel() {
  resolve([] { return kCancelledQuestion; });
}

nlohmann::json GrokACPQuestionTransport::acceptedResult(const nlohmann::json& questions,
                                                        const nlohmann::json& rawAnswers) {
  auto answers = nlohmann::json::object();
  auto annotations = nlohmann::json::object();
  for (const auto& question : questions) {
    const auto text = question.find("question");
    if (text == question.end() || !text->is_string()) continue;
    const auto raw = rawAnswers.find(text->get<std::string>());
    if (raw == rawAnswers.end() || raw->get<std::string>().empty()) continue;
    const auto key = text->get<std::string>();
    const bool multiSelect = question.value("multiSelect", nlohmann::json()) == true;
    auto chosen = selection(raw->get<std::string>(), optionLabels(question), multiSelect);
    annotations.erase(key);
    if (chosen.empty()) {
      answers[key] = {"Other"};
      annotations[key] = {{"notes", *raw}};
    } else {
      answers[key] = chosen;
    }
  }
  nlohmann::json result = {{"outcome", "accepted"}, {"answers", answers}};
  if (!annotations.empty()) result["annotations"] = annotations;
  return result;
}

}  // namespace tovix::agents
