#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/any_codable.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// One decision or answer that a coding agent waits for: a tool permission, a
// plan approval, questions with options or a form. Immutable once built.
struct InteractionRequest {
  platform::Uuid id;
  std::optional<std::string> sessionId;
  std::optional<std::string> agentId;
  std::optional<std::string> toolName;
  std::optional<agents::AnyCodable::Map> toolInput;
  std::optional<std::string> toolUseId;
  std::optional<agents::AnyCodable::List> permissionSuggestions;
  std::optional<std::int64_t> terminalPid;
  std::optional<std::int64_t> shellPid;
  std::optional<std::string> projectDir;
  std::optional<std::string> projectName;
  std::optional<std::string> source;
  std::optional<std::string> notificationType;
  std::optional<std::string> title;
  std::optional<std::string> message;
  std::optional<std::string> transcriptPath;
  platform::Date receivedAt = 0;
  std::string assistantDisplayName;
  bool prefersNewestInteractiveCodexProcess = false;

  // Carries the event's id, receipt time and request fields; the project is
  // the working folder and its last path component.
  static InteractionRequest fromAgentEvent(const agents::AgentEvent& event);
};

}  // namespace tovix::control
