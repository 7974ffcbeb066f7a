#include "control/notifications/notification_payloads.h"

namespace tovix::control {
namespace {

void putIfPresent(nlohmann::json& json, const char* key, const std::optional<std::string>& value) {
  if (value) json[key] = *value;
}

}  // namespace

void to_json(nlohmann::json& json, const ClaudePermissionPayload& payload) {
  json = {{"toolName", payload.toolName}};
  putIfPresent(json, "projectName", payload.projectName);
  putIfPresent(json, "sessionId", payload.sessionId);
  putIfPresent(json, "agentId", payload.agentId);
  putIfPresent(json, "toolUseId", payload.toolUseId);
  if (payload.eventId) json["eventId"] = payload.eventId->text();
  putIfPresent(json, "assistantName", payload.assistantName);
}

void to_json(nlohmann::json& json, const ClaudeElicitationPayload& payload) {
  json = nlohmann::json::object();
  putIfPresent(json, "sessionId", payload.sessionId);
  putIfPresent(json, "projectName", payload.projectName);
  putIfPresent(json, "assistantName", payload.assistantName);
  json["promptText"] = payload.promptText;
}

}  // namespace tovix::control
