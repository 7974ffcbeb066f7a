#pragma once

#include <memory>
#include <vector>

#include "agents/connectors/open_code_remote_closable.h"
#include "agents/open_code_question.h"

namespace tovix::agents {

// Answers a held OpenCode question request. The questions are answered
// together from the "answers" member of an updated input, a map from
// question text to answer text; a deny, a cancel or a permission update
// dismisses the request. An allow alone carries no answer and writes nothing.
class OpenCodeQuestionTransport final : public OpenCodeRemoteClosable {
 public:
  // `main` is where the remote-close handler runs.
  static std::shared_ptr<OpenCodeQuestionTransport> create(std::shared_ptr<platform::HeldConnection> connection,
                                                           std::vector<OpenCodeQuestion> questions,
                                                           platform::Executor& main);

  bool sendDecision(control::PermissionDecision decision) override;
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) override;
  void cancel() override;

 private:
  OpenCodeQuestionTransport(std::shared_ptr<platform::HeldConnection> connection,
                            std::vector<OpenCodeQuestion> questions);

  bool dismiss();

  const std::vector<OpenCodeQuestion> questions_;
};

}  // namespace tovix::agents
