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

bool isGrokCompatibilityCopy(const nlohmann::json& body) {
  return body.is_object() && stringMember(body, "hookEventName") && !body.contains("hook_event_name");
}

}  // namespace

HookRoute::HookRoute(Dependencies dependencies, int maxHeldPermissions, int maxQueuedEvents)
    : deps_(dependencies), maxHeld_(maxHeldPermissions), maxQueued_(maxQueuedEvents) {}

bool HookRoute::isDuplicateGrokCompatibilityHook(std::string_view body) {
  const auto json = platform::parseJson(body);
  return json && isGrokCompatibilityCopy(*json);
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

bool HookRoute::postToMain(platform::Job job) {
  if (backlog_->queued.fetch_add(1) >= maxQueued_) {
    backlog_->queued.fetch_sub(1);
    const auto dropped = backlog_->dropped.fetch_add(1) + 1;
    if (!backlog_->overflowing.exchange(true))
      platform::logLine("LocalServer", std::to_string(maxQueued_) +
                                           " hook events wait for the main loop; answering further ones without "
                                           "passing them on until it catches up (" +
                                           std::to_string(dropped) + " so far)");
    return false;
  }
  deps_.main.post([backlog = backlog_, job = std::move(job)] {
    if (backlog->queued.fetch_sub(1) == 1) backlog->overflowing.store(false);
    job();
  });
  return true;
}

void HookRoute::record(doctor::HookDiagnostics::Entry entry) {
  doctor::HookDiagnostics& diagnostics = deps_.diagnostics;
  postToMain([&diagnostics, entry = std::move(entry)]() mutable { diagnostics.add(std::move(entry)); });
}

bool HookRoute::deliver(doctor::HookDiagnostics::Entry entry, agents::AgentEvent event,
                        std::weak_ptr<ServerCallbacks> callbacks, std::shared_ptr<platform::HeldConnection> held) {
  doctor::HookDiagnostics& diagnostics = deps_.diagnostics;
  return postToMain([&diagnostics, entry = std::move(entry), event = std::move(event), callbacks = std::move(callbacks),
                     held = std::move(held)]() mutable {
    diagnostics.add(std::move(entry));
    auto current = callbacks.lock();
    if (!current) return;
    if (held && current->onPermissionRequest) {
      current->onPermissionRequest(event, std::move(held));
      return;
    }
    if (current->onEventReceived) current->onEventReceived(event);
    // A permission request that nobody takes is an ordinary event.
    if (held) held->sendFinal(acknowledgement());
  });
}

void HookRoute::handle(const HttpRequest& request, const std::shared_ptr<platform::HeldConnection>& connection,
                       const std::weak_ptr<ServerCallbacks>& callbacks) {
  if (!deps_.hookToken.validate(headerValue(request.headerBlock, "authorization"))) {
    connection->sendFinal(platform::plainResponse("401 Unauthorized", "Unauthorized"));
    return;
  }
  // The body is parsed once; text that is not JSON is decoded from the bytes
  // again for the decoder's own account of the error.
  const auto json = platform::parseJson(request.body);
  if (json && isGrokCompatibilityCopy(*json)) {
    connection->sendFinal(acknowledgement());
    return;
  }

  std::optional<agents::AgentEvent> decoded;
  try {
    decoded.emplace(json ? agents::AgentEvent::fromJson(*json, deps_.clock)
                         : agents::AgentEvent::decode(std::string_view(request.body), deps_.clock));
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
  agents::AgentEvent& event = *decoded;
  doctor::HookDiagnostics::Entry entry{
      .receivedAt = event.receivedAt(),
      .stage = std::string(kStageDecode),
      .hookEventName = event.hookEventName(),
      .source = event.source(),
      .assistantClientKind = std::string(agents::caseName(event.assistantClientKind())),
      .sessionId = event.sessionId(),
      .route = std::string(kRoute),
      .status = "decoded"};

  const bool permission = agents::hookEventTypeFromRawValue(event.hookEventName()) ==
                          agents::HookEventType::permissionRequest;
  if (!permission) {
    deliver(std::move(entry), std::move(event), callbacks, nullptr);
    connection->sendFinal(acknowledgement());
    return;
  }
  if (held_->load() >= maxHeld_) {
    record(std::move(entry));
    platform::logLine("LocalServer", "too many permission requests held; handing this one back to the agent");
    connection->sendFinal(control::HookConnectionTransport::nativePromptReply());
    return;
  }
  const auto held = std::make_shared<CountedConnection>(connection, held_);
  if (!deliver(std::move(entry), std::move(event), callbacks, held))
    held->sendFinal(control::HookConnectionTransport::nativePromptReply());
}

}  // namespace tovix::server
