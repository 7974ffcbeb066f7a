#include "server/hook_route.h"

#include <algorithm>
#include <vector>

#include "agents/agent_event.h"
#include "agents/hook_event_type.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "server/counted_connection.h"
#include "platform/http_response.h"

namespace tovix::server {

namespace {

constexpr std::string_view kStageDecode = "local_server_decode";
constexpr std::string_view kRoute = "/hook";

std::string acknowledgement() { return platform::plainResponse("200 OK", "OK"); }

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

HookRoute::HookRoute(Dependencies dependencies, int maxHeldPermissions)
    : deps_(dependencies), maxHeld_(maxHeldPermissions) {}

bool HookRoute::isDuplicateGrokCompatibilityHook(std::string_view body) {
  const auto json = platform::parseJson(body);
  return json && json->is_object() && stringMember(*json, "hookEventName") && !json->contains("hook_event_name");
}

HookRoute::DecodeDiagnostic HookRoute::decodeDiagnostic(std::string_view body, std::string_view error) {
  DecodeDiagnostic diagnostic;
  std::string top = "invalid_json";
  std::string keys = "-";
  if (const auto json = platform::parseJson(body); json && json->is_object()) {
    diagnostic.source = stringMember(*json, "source");
    diagnostic.hookEventName = stringMember(*json, "hook_event_name");
    top = "object";
    std::vector<std::string> names;
    for (const auto& [key, value] : json->items()) names.push_back(key);
    std::sort(names.begin(), names.end());
    keys.clear();
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) keys += (i ? "," : "") + names[i];
  } else if (json && json->is_array()) {
    top = "array";
  }
  std::string errorText(error);
  std::replace(errorText.begin(), errorText.end(), '\n', ' ');
  diagnostic.detail = "body_bytes=" + std::to_string(body.size()) + " source=" + diagnostic.source.value_or("-") +
                      " hook=" + diagnostic.hookEventName.value_or("-") + " top_level=" + top + " keys=" + keys +
                      " error=" + errorText;
  return diagnostic;
}

void HookRoute::record(doctor::HookDiagnostics::Entry entry) {
  doctor::HookDiagnostics& diagnostics = deps_.diagnostics;
  deps_.main.post([&diagnostics, entry = std::move(entry)]() mutable { diagnostics.add(std::move(entry)); });
}

void HookRoute::handle(const HttpRequest& request, const std::shared_ptr<platform::HeldConnection>& connection,
                       const std::shared_ptr<ServerCallbacks>& callbacks) {
  if (!deps_.hookToken.validate(headerValue(request.headerBlock, "authorization"))) {
    connection->sendFinal(platform::plainResponse("401 Unauthorized", "Unauthorized"));
    return;
  }
  if (isDuplicateGrokCompatibilityHook(request.body)) {
    connection->sendFinal(acknowledgement());
    return;
  }

  std::optional<agents::AgentEvent> decoded;
  try {
    decoded.emplace(agents::AgentEvent::decode(std::string_view(request.body), deps_.clock));
  } catch (const platform::DecodingError& error) {
    auto diagnostic = decodeDiagnostic(request.body, error.what());
    platform::consoleLine("Hook received but failed to decode JSON: " + diagnostic.detail);
    record({.receivedAt = deps_.clock.now(),
            .stage = std::string(kStageDecode),
            .hookEventName = diagnostic.hookEventName,
            .source = diagnostic.source,
            .assistantClientKind = diagnostic.source,
            .route = std::string(kRoute),
            .status = "decode_failed",
            .detail = diagnostic.detail});
    connection->sendFinal(acknowledgement());
    return;
  }
  const agents::AgentEvent& event = *decoded;
  record({.receivedAt = event.receivedAt(),
          .stage = std::string(kStageDecode),
          .hookEventName = event.hookEventName(),
          .source = event.source(),
          .assistantClientKind = std::string(agents::caseName(event.assistantClientKind())),
          .sessionId = event.sessionId(),
          .route = std::string(kRoute),
          .status = "decoded"});

  const bool permission = agents::hookEventTypeFromRawValue(event.hookEventName()) ==
                          agents::HookEventType::permissionRequest;
  if (permission && callbacks->onPermissionRequest) {
    if (held_->load() >= maxHeld_) {
      platform::logLine("LocalServer", "too many permission requests held; handing this one back to the agent");
      connection->sendFinal(control::HookConnectionTransport::nativePromptReply());
      return;
    }
    auto held = std::make_shared<CountedConnection>(connection, held_);
    deps_.main.post([onPermission = callbacks->onPermissionRequest, event, held] { onPermission(event, held); });
    return;
  }

  std::weak_ptr<ServerCallbacks> weakCallbacks = callbacks;
  deps_.main.post([weakCallbacks, event] {
    auto current = weakCallbacks.lock();
    if (current && current->onEventReceived) current->onEventReceived(event);
  });
  connection->sendFinal(acknowledgement());
}

}  // namespace tovix::server
