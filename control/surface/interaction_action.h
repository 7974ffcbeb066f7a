#pragma once

#include <variant>

#include "control/interactions/control_response.h"
#include "platform/uuid.h"

namespace tovix::control {

// What the action router carries out: a response, or bringing the
// interaction's terminal forward instead of answering.
struct InteractionAction {
  struct OpenTerminal {
    platform::Uuid interactionId;
  };
  std::variant<ControlResponse, OpenTerminal> value;
};

}  // namespace tovix::control
