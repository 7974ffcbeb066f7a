#pragma once

#include <optional>
#include <string>

#include "agents/connectors/grok_acp_remote_closable.h"

namespace tovix::agents {

// Answers the agent's request to leave plan mode: approve the plan, or send
// it back, with the user's feedback when there is some.
class GrokACPPlanTransport final : public GrokACPRemoteClosable {
 public:
  GrokACPPlanTransport(std::shared_ptr<GrokACPBridge> bridge, GrokACPRequestID requestID);

  bool sendDecision(control::PermissionDecision decision) override;
  // Sends the plan back with the input's "userFeedback".
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override;
  void cancel() override;

  static nlohmann::json result(control::PermissionDecision decision, const std::optional<std::string>& feedback);
};

}  // namespace tovix::agents
