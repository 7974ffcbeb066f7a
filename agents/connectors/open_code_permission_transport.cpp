#include "agents/connectors/open_code_permission_transport.h"

#include "agents/open_code_interaction_reply.h"

namespace tovix::agents {

std::shared_ptr<OpenCodePermissionTransport> OpenCodePermissionTransport::create(
    std::shared_ptr<platform::HeldConnection> connection, platform::Executor& main) {
  std::shared_ptr<OpenCodePermissionTransport> transport(new OpenCodePermissionTransport(std::move(connection)));
  transport->watch(main);
  return transport;
}

OpenCodePermissionTransport::OpenCodePermissionTransport(std::shared_ptr<platform::HeldConnection> connection)
    : OpenCodeRemoteClosable(std::move(connection), {control::ResponseCapability::permissionResponse,
                                                     control::ResponseCapability::updatedPermissions}) {}

bool OpenCodePermissionTransport::sendDecision(control::PermissionDecision decision) {
  return sendOnce(openCodePermissionReply(decision == control::PermissionDecision::allow
                                              ? OpenCodePermissionReply::once
                                              : OpenCodePermissionReply::reject));
}

bool OpenCodePermissionTransport::sendAllowWithUpdatedInput(const nlohmann::json&) {
  return sendOnce(openCodePermissionReply(OpenCodePermissionReply::once));
}

bool OpenCodePermissionTransport::sendAllowWithUpdatedPermissions(const nlohmann::json&) {
  return sendOnce(openCodePermissionReply(OpenCodePermissionReply::always));
}

void OpenCodePermissionTransport::cancel() { sendOnce(openCodePermissionReply(OpenCodePermissionReply::reject)); }

}  // namespace tovix::agents
