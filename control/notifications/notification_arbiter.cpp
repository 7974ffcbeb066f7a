#include "control/notifications/notification_arbiter.h"

#include "agents/agent_source.h"

namespace tovix::control::NotificationArbiter {

namespace {

std::string displayName(agents::AgentSource source) {
  switch (source) {
    case agents::AgentSource::claudeCode: return "Claude Code";
    case agents::AgentSource::codex: return "Codex";
    case agents::AgentSource::kimiCode: return "Kimi Code";
    case agents::AgentSource::grokBuild: return "Grok Build";
    case agents::AgentSource::openCode: return "OpenCode";
    case agents::AgentSource::cursor: return "Cursor";
    case agents::AgentSource::hermes: return "Hermes";
    case agents::AgentSource::unknown: return "Project";
  }
  return "Project";
}

}  // namespace

std::string title(const agents::AgentLifecycleInput& input) {
  const auto source = agents::agentSourceFromRawSource(input.source);
  if (source == agents::AgentSource::hermes) return "Hermes";
  if (input.projectName) return *input.projectName;
  return displayName(source);
}

}  // namespace tovix::control::NotificationArbiter
