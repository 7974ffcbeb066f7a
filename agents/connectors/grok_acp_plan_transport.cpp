#include "agents/connectors/grok_acp_plan_transport.h"

#include "platform/text.h"

namespace tovix::agents {

GrokACPPlanTransport::GrokACPPlanTransport(std::shared_ptr<GrokACPBridge> bridge, GrokACPRequestID requestID)
    : GrokACPRemoteClosable(
          {control::ResponseCapability::permissionResponse, control::ResponseCapability::updatedInput},
          std::move(bridge), std::move(requestID)) {}

bool GrokACPPlanTransport::sendDecision(control::PermissionDecision decision) {
  return resolve([decision] { return result(decision, std::nullopt); });
}

bool GrokACPPlanTransport::sendAllowWithUpdatedInput(const nlohmann::json& input) {
  std::optional<std::string> feedback;
  const auto member = input.is_object() ? input.find("userFeedback") : input.end();
  if (member != input.end() && member->is_string()) {
    feedback = std::string(platform::trimWhitespaceAndNewlines(member->get_ref<const std::string&>()));
  }
  return resolve([&] { return result(control::PermissionDecision::deny, feedback); });
}

bool GrokACPPlanTransport::sendAllowWithUpdatedPermissions(const nlohmann::json&) {
  return sendDecision(control::PermissionDecision::allow);
}

void GrokACPPlanTransport::cancel() {
  resolve([] { return nlohmann::json{{"outcome", "abandoned"}}; });
}

nlohmann::json GrokACPPlanTransport::result(control::PermissionDecision decision,
                                            const std::optional<std::string>& feedback) {
  if (decision == control::PermissionDecision::allow) return {{"outcome", "approved"}};
  nlohmann::json result = {{"outcome", "cancelled"}};
  if (feedback && !feedback->empty()) result["feedback"] = *feedback;
  return result;
}

}  // namespace tovix::agents
