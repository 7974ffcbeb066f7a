#pragma once

#include <string>

#include "agents/agent_lifecycle_input.h"

namespace tovix::control {

namespace NotificationArbiter {

// The title of a notice about an agent's finished turn: "Hermes" for Hermes
// whatever the project; otherwise the project name when there is one, else
// the agent's display name ("Project" for a source no agent answers to).
std::string title(const agents::AgentLifecycleInput& input);

}  // namespace NotificationArbiter

}  // namespace tovix::control
