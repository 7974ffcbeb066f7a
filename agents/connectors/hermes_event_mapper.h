#pragma once

#include <optional>

#include "agents/agent_event.h"
#include "agents/hermes_event_request.h"
#include "platform/clock.h"

namespace tovix::agents {

// Folds the Hermes plugin's own event names ("tool.start", "pre_tool_call",
// ...) onto the common hook names and fills an agent event from the record
// and its "payload". An approval request becomes a "PermissionRequest" of
// the tool "HermesApproval" with its command in the tool input. Stateless.
struct HermesEventMapper {
  HermesEventMapper() = delete;

  // Nothing only when the record has neither "event" nor "hook_event_name".
  // The event is received now, on `clock`.
  static std::optional<AgentEvent> agentEvent(const HermesEventRequest& request, const platform::Clock& clock);
};

}  // namespace tovix::agents
