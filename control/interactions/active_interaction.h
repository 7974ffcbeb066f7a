#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "control/interactions/interaction_request.h"
#include "control/interactions/interaction_resolution.h"
#include "control/interactions/interaction_response_handling.h"
#include "control/transport/response_transport.h"
#include "focus/target/terminal_focus_target.h"
#include "platform/uuid.h"

namespace tovix::control {

// Everything needed to carry out the user's answer to one interaction.
struct ActiveInteractionExecution {
  platform::Uuid id;
  focus::TerminalFocusTarget terminalFocusTarget;
  std::shared_ptr<ResponseTransport> transport;
  std::shared_ptr<InteractionResponseHandling> responseHandler;
  InteractionRequest request;
  // The tool input as a JSON object of plain values.
  nlohmann::json toolInputValues;
  InteractionResolution resolution;
  std::optional<std::string> debugToolName;
  std::optional<std::string> debugSessionId;
};

// One open interaction: an admitted request, known by the id of its row.
struct ActiveInteraction {
  platform::Uuid id;
  InteractionRequest request;
  std::shared_ptr<ResponseTransport> transport;
  // The request's own tool-use id, else the one cached from the agent's
  // announcement of the tool call.
  std::optional<std::string> resolvedToolUseId;
  std::shared_ptr<InteractionResponseHandling> responseHandler;

  // Built afresh on every call.
  ActiveInteractionExecution execution() const;
};

}  // namespace tovix::control
