#pragma once

#include "agents/connectors/grok_acp_remote_closable.h"

namespace tovix::agents {

// Answers the agent's questions. Only answers and refusals go back: a bare
// "allow" says nothing about what was chosen, so it leaves the channel open.
class GrokACPQuestionTransport final : public GrokACPRemoteClosable {
 public:
  // `questions` as the request had them, each with a boolean "multiSelect".
  GrokACPQuestionTransport(std::shared_ptr<GrokACPBridge> bridge, GrokACPRequestID requestID, nlohmann::json questions);

  bool sendDecision(control::PermissionDecision decision) override;
  // Reads the input's "answers": question text to answer text.
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override { return false; }
  void cancel() override;

  // The "accepted" result: each answered question's chosen labels, or
  // ["Other"] with the answer text as notes when it names no label.
  // `rawAnswers` maps question texts to answer texts.
  static nlohmann::json acceptedResult(const nlohmann::json& questions, const nlohmann::json& rawAnswers);

 private:
  const nlohmann::json questions_;
};

}  // namespace tovix::agents
