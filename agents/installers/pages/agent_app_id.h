#pragma once

#include <optional>
#include <string>

#include "agents/agent_source.h"

namespace tovix::agents {

// The agent family whose built-in app has `appId` ("claude-code", "codex",
// ...); nothing for any other id.
std::optional<AgentSource> agentSourceForAppId(const std::string& appId);

}  // namespace tovix::agents
