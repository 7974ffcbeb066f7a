#pragma once

#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/open_code_event_request.h"
#include "platform/clock.h"

namespace tovix::agents {

// Turns the OpenCode plug-in's events into the common hook vocabulary.
struct OpenCodeEventMapper {
  OpenCodeEventMapper() = delete;

  // The event under its hook name, received now; nothing for an event name
  // that has none. Source "opencode"; the plug-in's event name is kept as the
  // notification type.
  static std::optional<AgentEvent> agentEvent(const OpenCodeEventRequest& request, const platform::Clock& clock);

  static std::optional<std::string> normalizedHookName(const OpenCodeEventRequest& request);
  // "AskUserQuestion" for question events; the reported tool (by default
  // "OpenCodePermission") for permission events; else the reported tool.
  static std::optional<std::string> normalizedToolName(const OpenCodeEventRequest& request);
  static std::optional<std::string> defaultTitle(const OpenCodeEventRequest& request);
};

}  // namespace tovix::agents
