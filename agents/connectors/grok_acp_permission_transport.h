#pragma once

#include "agents/connectors/grok_acp_remote_closable.h"

namespace tovix::agents {

// Answers a permission request of the agent by selecting one of the options it
// offered ("allow_once", "allow_always", "reject_once", ...).
class GrokACPPermissionTransport final : public GrokACPRemoteClosable {
 public:
  GrokACPPermissionTransport(std::shared_ptr<GrokACPBridge> bridge, GrokACPRequestID requestID,
                             nlohmann::json options);

  bool sendDecision(control::PermissionDecision decision) override;
  // Allows once; the replacement input cannot be passed on.
  bool sendAllowWithUpdatedInput(const nlohmann::json&) override;
  // Allows for good when the agent offers that; the rules themselves are not
  // passed on.
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override;
  void cancel() override;

  // The "selected" outcome for the option that fits the decision, else the
  // "cancelled" outcome.
  static nlohmann::json result(const nlohmann::json& options, control::PermissionDecision decision,
                               bool preferPersistent);

 private:
  bool answer(control::PermissionDecision decision, bool preferPersistent);

  const nlohmann::json options_;
};

}  // namespace tovix::agents
