#include "agents/connectors/open_code_question_transport.h"

#include "agents/open_code_interaction_reply.h"

namespace tovix::agents {

namespace {
// The answer texts of an updated input; any other shape than an object of
// strings counts as no answers.
OpenCodeQuestion::AnswerTexts answerTexts(const nlohmann::json& input) {
  OpenCodeQuestion::AnswerTexts texts;
  const auto answers = input.is_object() ? input.find("answers") : input.end();
  if (answers == input.end() || !answers->is_object()) return texts;
  for (const auto& [question, answer] : answers->items()) {
    if (!answer.is_string()) return {};
    texts.emplace(question, answer.get<std::string>());
  }
  return texts;
}
}  // namespace

std::shared_ptr<OpenCodeQuestionTransport> OpenCodeQuestionTransport::create(
    std::shared_ptr<platform::HeldConnection> connection, std::vector<OpenCodeQuestion> questions,
    platform::Executor& main) {
  std::shared_ptr<OpenCodeQuestionTransport> transport(
      new OpenCodeQuestionTransport(std::move(connection), std::move(questions)));
  transport->watch(main);
  return transport;
}

OpenCodeQuestionTransport::OpenCodeQuestionTransport(std::shared_ptr<platform::HeldConnection> connection,
                                                     std::vector<OpenCodeQuestion> questions)
    : OpenCodeRemoteClosable(std::move(connection),
                             {control::ResponseCapability::textInput, control::ResponseCapability::updatedInput}),
      questions_(std::move(questions)) {}

bool OpenCodeQuestionTransport::sendDecision(control::PermissionDecision decision) {
  return decision == control::PermissionDecision::deny && dismiss();
}

bool OpenCodeQuestionTransport::sendAllowWithUpdatedInput(const nlohmann::json& input) {
  return sendOnce(openCodeAnsweredReply(questions_, answerTexts(input)));
}

bool OpenCodeQuestionTransport::sendAllowWithUpdatedPermissions(const nlohmann::json&) { return dismiss(); }

void OpenCodeQuestionTransport::cancel() { dismiss(); }

bool OpenCodeQuestionTransport::dismiss() { return sendOnce(openCodeDismissedReply()); }

}  // namespace tovix::agents
