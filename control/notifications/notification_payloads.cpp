#include "control/notifications/notification_payloads.h"

#include "platform/json_parser.h"
#include "platform/json_reader.h"

namespace tovix::control {
namespace {

using platform::DecodingError;
using platform::JsonObjectReader;

void putIfPresent(nlohmann::json& json, const char* key, const std::optional<std::string>& value) {
  if (value) json[key] = *value;
}

bool requiredBoolean(const JsonObjectReader& reader, const char* key) {
  const auto value = reader.boolean(key);
  if (!value) throw DecodingError(DecodingError::Kind::keyNotFound, reader.codingPath(key), "a Boolean is required");
  return *value;
}

std::optional<platform::Uuid> optionalUuid(const JsonObjectReader& reader, const char* key) {
  const auto text = reader.string(key);
  if (!text) return std::nullopt;
  const auto uuid = platform::Uuid::parse(*text);
  if (!uuid) throw DecodingError(DecodingError::Kind::dataCorrupted, reader.codingPath(key), "not a UUID");
  return uuid;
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

void from_json(const nlohmann::json& json, ClaudePermissionPayload& payload) {
  const JsonObjectReader reader(json);
  payload = {.toolName = reader.requiredString("toolName"),
             .projectName = reader.string("projectName"),
             .sessionId = reader.string("sessionId"),
             .agentId = reader.string("agentId"),
             .toolUseId = reader.string("toolUseId"),
             .eventId = optionalUuid(reader, "eventId"),
             .assistantName = reader.string("assistantName")};
}

void to_json(nlohmann::json& json, const ClaudeElicitationPayload& payload) {
  json = nlohmann::json::object();
  putIfPresent(json, "sessionId", payload.sessionId);
  putIfPresent(json, "projectName", payload.projectName);
  putIfPresent(json, "assistantName", payload.assistantName);
  json["promptText"] = payload.promptText;
}

void from_json(const nlohmann::json& json, ClaudeElicitationPayload& payload) {
  const JsonObjectReader reader(json);
  payload = {.sessionId = reader.string("sessionId"),
             .projectName = reader.string("projectName"),
             .assistantName = reader.string("assistantName"),
             .promptText = reader.requiredString("promptText")};
}

void to_json(nlohmann::json& json, const ToastPayload& payload) {
  json = {{"pluginId", payload.pluginId}, {"title", payload.title}};
  putIfPresent(json, "body", payload.body);
}

void from_json(const nlohmann::json& json, ToastPayload& payload) {
  const JsonObjectReader reader(json);
  payload = {.pluginId = reader.requiredString("pluginId"),
             .title = reader.requiredString("title"),
             .body = reader.string("body")};
}

void to_json(nlohmann::json& json, const AskOption& option) {
  json = {{"label", option.label}};
  putIfPresent(json, "description", option.description);
}

void from_json(const nlohmann::json& json, AskOption& option) {
  const JsonObjectReader reader(json);
  option = {.label = reader.requiredString("label"), .description = reader.string("description")};
}

void to_json(nlohmann::json& json, const AskPayload& payload) {
  json = {{"pluginId", payload.pluginId}};
  putIfPresent(json, "capabilityId", payload.capabilityId);
  json["title"] = payload.title;
  putIfPresent(json, "body", payload.body);
  json["options"] = payload.options;
  json["allowTextInput"] = payload.allowTextInput;
}

void from_json(const nlohmann::json& json, AskPayload& payload) {
  const JsonObjectReader reader(json);
  const auto* options = reader.array("options");
  if (options == nullptr) {
    throw DecodingError(DecodingError::Kind::keyNotFound, reader.codingPath("options"), "a list is required");
  }
  payload = {.pluginId = reader.requiredString("pluginId"),
             .capabilityId = reader.string("capabilityId"),
             .title = reader.requiredString("title"),
             .body = reader.string("body"),
             .options = options->get<std::vector<AskOption>>(),
             .allowTextInput = requiredBoolean(reader, "allowTextInput")};
}

std::optional<nlohmann::json> payloadJson(const NotificationMessage& row) {
  if (!row.payload) return std::nullopt;
  return platform::parseJsonStrict(*row.payload);
}

}  // namespace tovix::control
