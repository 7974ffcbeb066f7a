#include "agents/connectors/grok_acp_permission_transport.h"

#include <array>
#include <string_view>

namespace tovix::agents {

namespace {

const nlohmann::json kCancelledPermission = {{"outcome", {{"outcome", "cancelled"}}}};

std::string_view kindOf(const nlohmann::json& option) {
  const auto kind = option.is_object() ? option.find("kind") : option.end();
  return kind != option.end() && kind->is_string() ? std::string_view(kind->get_ref<const std::string&>())
                                                   : std::string_view();
}

const nlohmann::json* firstOption(const nlohmann::json& options, auto matches) {
  for (const auto& option : options) {
    if (matches(kindOf(option))) return &option;
  }
  return nullptr;
}

}  // namespace

GrokACPPermissionTransport::GrokACPPermissionTransport(std::shared_ptr<GrokACPBridge> bridge,
                                                       GrokACPRequestID requestID, nlohmann::json options)
    : GrokACPRemoteClosable(
          {control::ResponseCapability::permissionResponse, control::ResponseCapability::updatedPermissions},
          std::move(bridge), std::move(requestID)),
      options_(std::move(options)) {}

bool GrokACPPermissionTransport::sendDecision(control::PermissionDecision decision) { return answer(decision, false); }

bool GrokACPPermissionTransport::sendAllowWithUpdatedInput(const nlohmann::json&) {
  return answer(control::PermissionDecision::allow, false);
}

bool GrokACPPermissionTransport::sendAllowWithUpdatedPermissions(const nlohmann::json&) {
  return answer(control::PermissionDecision::allow, true);
}

void GrokACPPermissionTransport::cancel() {
  resolve([] { return kCancelledPermission; });
}

bool GrokACPPermissionTransport::answer(control::PermissionDecision decision, bool preferPersistent) {
  return resolve([&] { return result(options_, decision, preferPersistent); });
}

nlohmann::json GrokACPPermissionTransport::result(const nlohmann::json& options, control::PermissionDecision decision,
                                                  bool preferPersistent) {
  const bool allow = decision == control::PermissionDecision::allow;
  std::array<std::string_view, 2> kinds{"reject_once", "reject_always"};
  if (allow) {
    kinds = preferPersistent ? std::array<std::string_view, 2>{"allow_always", "allow_once"}
                             : std::array<std::string_view, 2>{"allow_once", "allow_always"};
  }
  const nlohmann::json* chosen = nullptr;
  for (const auto kind : kinds) {
    if ((chosen = firstOption(options, [kind](std::string_view candidate) { return candidate == kind; }))) break;
  }
  if (!chosen) {
    const std::string_view prefix = allow ? "allow_" : "reject_";
    chosen = firstOption(options, [prefix](std::string_view candidate) { return candidate.starts_with(prefix); });
  }
  const auto optionID = chosen ? chosen->find("optionId") : options.end();
  if (!chosen || optionID == chosen->end() || !optionID->is_string()) return kCancelledPermission;
  return {{"outcome", {{"outcome", "selected"}, {"optionId", *optionID}}}};
}

}  // namespace tovix::agents
