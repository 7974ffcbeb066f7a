#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/uuid.h"

namespace tovix::control {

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

// JSON objects with camel-case keys; absent values leave their key out.
void to_json(nlohmann::json& json, const ClaudePermissionPayload& payload);
void to_json(nlohmann::json& json, const ClaudeElicitationPayload& payload);

}  // namespace tovix::control
