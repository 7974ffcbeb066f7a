#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/agent_source.h"

namespace tovix::agents {

// When the reconciler may end an agent's active sessions.
struct AgentSessionReconciliationPolicy {
  AgentSource source = AgentSource::unknown;
  // An active session whose last event is older than this may be ended.
  double staleAfter = 3600;
  // A session in phase running whose last event is older than this is ended.
  std::optional<double> runningSilenceTimeout;
  // A stale session stays active while its transcript was modified less than
  // this long ago.
  std::optional<double> transcriptRecentGrace;
  // Linux process names of the agent, matched case-insensitively against the
  // base names of each process's executable and argv[0].
  std::vector<std::string> processMatchers;

  static const AgentSessionReconciliationPolicy claudeCode;
  static const AgentSessionReconciliationPolicy codex;
  static const AgentSessionReconciliationPolicy kimiCode;
  static const AgentSessionReconciliationPolicy grokBuild;
  static const AgentSessionReconciliationPolicy openCode;
  static const AgentSessionReconciliationPolicy cursor;
  static const AgentSessionReconciliationPolicy hermes;
  // The seven above, Claude Code first and Hermes last.
  static const std::vector<AgentSessionReconciliationPolicy>& defaults();
};

}  // namespace tovix::agents
