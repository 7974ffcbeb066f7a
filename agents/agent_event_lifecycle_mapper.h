#pragma once

#include <optional>
#include <set>
#include <string>

#include "agents/agent_event.h"
#include "agents/agent_lifecycle_mapping_policy.h"
#include "agents/agent_session_activity.h"
#include "agents/agent_session_event.h"

namespace tovix::agents {

// Translates agent events into session lifecycle changes. Stateless.
namespace AgentEventLifecycleMapper {

// The lower-case tool names that count as reading: "read", "grep", "glob", "ls".
const std::set<std::string, std::less<>>& readingToolNames();

// The session event of `event` under `policy`; nothing for an event without a
// session id, or whose hook means no lifecycle change for this agent.
std::optional<AgentSessionEvent> sessionEvent(const AgentEvent& event, const AgentLifecycleMappingPolicy& policy);

AgentSessionActivity::Detail activityDetail(const AgentEvent& event);

}  // namespace AgentEventLifecycleMapper

}  // namespace tovix::agents
