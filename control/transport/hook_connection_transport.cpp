#include "control/transport/hook_connection_transport.h"

#include "platform/http_response.h"
#include "platform/log.h"

namespace tovix::control {

const ResponseCapabilities& HookConnectionTransport::claudeCapabilities() {
  static const ResponseCapabilities set{ResponseCapability::permissionResponse, ResponseCapability::textInput,
                                        ResponseCapability::updatedInput, ResponseCapability::updatedPermissions};
  return set;
}

const ResponseCapabilities& HookConnectionTransport::codexCapabilities() {
  static const ResponseCapabilities set{ResponseCapability::openTerminal};
  return set;
}

HookConnectionTransport::HookConnectionTransport(std::shared_ptr<platform::HeldConnection> connection,
                                                 ResponseCapabilities capabilities, platform::Executor& main)
    : connection_(std::move(connection)), capabilities_(std::move(capabilities)), main_(main) {}

std::string HookConnectionTransport::decisionReply(PermissionDecision decision) {
  const bool allow = decision == PermissionDecision::allow;
  const std::string body =
      std::string(R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":")") +
      decisionText(decision) + "\"}}}";
  // Claude Code reads a permission decision only from JSON on a clean exit,
  // so a deny keeps its 403 for the hook program's log but exits 0.
  return platform::jsonResponse(allow ? "200 OK" : "403 Forbidden", body, "X-Exit-Code: 0\r\n");
}

std::string HookConnectionTransport::nativePromptReply() {
  return platform::plainResponse("200 OK", "");
}

bool HookConnectionTransport::send(std::string bytes, const char* what) {
  if (connection_->sendFinal(std::move(bytes))) return true;
  platform::logLine("HookConnectionTransport",
                    std::string(what) + " not sent: the request was already answered or the agent hung up");
  return false;
}

bool HookConnectionTransport::sendDecision(PermissionDecision decision) {
  if (!capabilities_.count(ResponseCapability::permissionResponse)) return releaseToNativePrompt();
  return send(decisionReply(decision), decisionText(decision));
}

bool HookConnectionTransport::releaseToNativePrompt() { return send(nativePromptReply(), "hand-back"); }

bool HookConnectionTransport::sendAllowWithUpdatedInput(const nlohmann::json& input) {
  return sendAllow("updatedInput", input);
}

bool HookConnectionTransport::sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) {
  return sendAllow("updatedPermissions", permissions);
}

bool HookConnectionTransport::sendAllow(const char* key, const nlohmann::json& value) {
  nlohmann::ordered_json decision = {{"behavior", "allow"}};
  decision[key] = value;
  const nlohmann::ordered_json reply = {
      {"hookSpecificOutput", {{"hookEventName", "PermissionRequest"}, {"decision", std::move(decision)}}}};
  std::string body;
  try {
    body = reply.dump();
  } catch (const nlohmann::json::exception& error) {
    // The agent would wait on a reply that never comes; closing lets it ask
    // the user in its own prompt instead.
    platform::logLine("HookConnectionTransport", std::string("allow reply could not be written: ") + error.what());
    connection_->close();
    return false;
  }
  return send(platform::jsonResponse("200 OK", body), "allow");
}

void HookConnectionTransport::onRemoteClose(std::function<void()> handler) {
  connection_->watchForClose(main_, std::move(handler));
}

}  // namespace tovix::control
