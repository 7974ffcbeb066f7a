#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "control/notifications/ask_payload.h"
#include "control/notifications/notification_message.h"
#include "platform/uuid.h"

namespace tovix::control {

// The payload types a row's `payloadType` names.
namespace PayloadType {
inline constexpr const char* kPermission = "claude.permission";
inline constexpr const char* kElicitation = "claude.elicitation";
inline constexpr const char* kToast = "toast";
inline constexpr const char* kAccountBadge = "agent.account-badge";
inline constexpr const char* kAsk = "ask";
}  // namespace PayloadType

// The payload of a permission request row ("claude.permission").
struct ClaudePermissionPayload {
  std::string toolName;
  std::optional<std::string> projectName;
  std::optional<std::string> sessionId;
  std::optional<std::string> agentId;
  std::optional<std::string> toolUseId;
  std::optional<platform::Uuid> eventId;
  std::optional<std::string> assistantName;
  bool operator==(const ClaudePermissionPayload&) const = default;
};

// The payload of a question or input request row ("claude.elicitation").
struct ClaudeElicitationPayload {
  std::optional<std::string> sessionId;
  std::optional<std::string> projectName;
  std::optional<std::string> assistantName;
  std::string promptText;
  bool operator==(const ClaudeElicitationPayload&) const = default;
};

// The payload of a toast row whose poster gave none of its own ("toast").
struct ToastPayload {
  std::string pluginId;
  std::string title;
  std::optional<std::string> body;
  bool operator==(const ToastPayload&) const = default;
};

// JSON objects with camel-case keys; absent values leave their key out. Reading
// needs every required key with a value of its type, takes a missing key or
// null as absent and ignores unknown keys; it throws platform::DecodingError.
void to_json(nlohmann::json& json, const ClaudePermissionPayload& payload);
void from_json(const nlohmann::json& json, ClaudePermissionPayload& payload);
void to_json(nlohmann::json& json, const ClaudeElicitationPayload& payload);
void from_json(const nlohmann::json& json, ClaudeElicitationPayload& payload);
void to_json(nlohmann::json& json, const ToastPayload& payload);
void from_json(const nlohmann::json& json, ToastPayload& payload);
void to_json(nlohmann::json& json, const AskOption& option);
void from_json(const nlohmann::json& json, AskOption& option);
void to_json(nlohmann::json& json, const AskPayload& payload);
void from_json(const nlohmann::json& json, AskPayload& payload);

// The payload bytes of a record: compact UTF-8 JSON; nothing when a text of
// the record is not valid UTF-8.
template <class Payload>
std::optional<std::string> encodePayload(const Payload& payload) {
  try {
    return nlohmann::json(payload).dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// The JSON of a row's payload, when it has one that parses.
std::optional<nlohmann::json> payloadJson(const NotificationMessage& row);

// The row's payload read as `Payload`; nothing when there is no payload or it
// is not that record. The caller picks the record from `payloadType`.
template <class Payload>
std::optional<Payload> decodePayload(const NotificationMessage& row) {
  const auto json = payloadJson(row);
  if (!json) return std::nullopt;
  try {
    return json->get<Payload>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tovix::control
