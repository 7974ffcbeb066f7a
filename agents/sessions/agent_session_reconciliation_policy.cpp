#include "agents/sessions/agent_session_reconciliation_policy.h"

namespace tovix::agents {

using Policy = AgentSessionReconciliationPolicy;

const Policy Policy::claudeCode{AgentSource::claudeCode, 3600, std::nullopt, 300, {"claude"}};
const Policy Policy::codex{AgentSource::codex, 3600, std::nullopt, 300, {"codex"}};
const Policy Policy::kimiCode{AgentSource::kimiCode, 3600, std::nullopt, std::nullopt, {"kimi"}};
const Policy Policy::grokBuild{AgentSource::grokBuild, 3600, std::nullopt, std::nullopt, {"grok"}};
const Policy Policy::openCode{AgentSource::openCode, 3600, std::nullopt, std::nullopt, {"opencode"}};
const Policy Policy::cursor{AgentSource::cursor, 3600, 30, std::nullopt, {"cursor"}};
const Policy Policy::hermes{AgentSource::hermes, 3600, std::nullopt, std::nullopt, {"hermes"}};

const std::vector<Policy>& Policy::defaults() {
  static const std::vector<Policy> policies{claudeCode, codex, kimiCode, grokBuild, openCode, cursor, hermes};
  return policies;
}

}  // namespace tovix::agents
