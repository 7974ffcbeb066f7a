#include "agents/installers/pages/agent_app_id.h"

namespace tovix::agents {

std::optional<AgentSource> agentSourceForAppId(const std::string& appId) {
  for (const AgentSource source : kAllAgentSources) {
    if (source != AgentSource::unknown && sourceAppId(source) == appId) return source;
  }
  return std::nullopt;
}

}  // namespace tovix::agents
