#pragma once

#include <string>

#include "control/interactions/interaction_request.h"

namespace tovix::control::testing {

// A Claude Code request to run `command` in session "s1", with a fresh id.
inline InteractionRequest bashRequest(std::string toolUseId, std::string command = "ls") {
  return {.id = platform::Uuid::random(),
          .sessionId = "s1",
          .toolName = "Bash",
          .toolInput = agents::AnyCodable::Map{{"command", agents::AnyCodable(std::move(command))}},
          .toolUseId = std::move(toolUseId),
          .assistantDisplayName = "Claude Code"};
}

}  // namespace tovix::control::testing
