#include "agents/agent_lifecycle_input.h"

#include "agents/agent_event.h"
#include "agents/hook_event_type.h"
#include "agents/last_path_component.h"

namespace tovix::agents {

AgentLifecycleInput AgentLifecycleInput::fromAgentEvent(const AgentEvent& event,
                                                        const std::optional<std::string>& sourceId,
                                                        bool hasActivePermissionRequest,
                                                        const ClaudeAccountRegistry& accounts) {
  AgentLifecycleInput input;
  input.kind = kindFor(event);
  input.sessionId = event.sessionId().value_or("unknown-session");
  input.source = sourceId ? *sourceId : event.source() ? *event.source() : event.agentId().value_or("agent-lifecycle");
  // An empty working folder names no project: its "last component" would
  // give the toast an empty title.
  if (const auto& cwd = event.cwd(); cwd && !cwd->empty()) input.projectName = lastPathComponent(*cwd);
  input.hasActivePermissionRequest = hasActivePermissionRequest;
  input.accountBadge = accounts.accountBadge(event.transcriptPath());
  return input;
}

AgentLifecycleInput::Kind AgentLifecycleInput::kindFor(const AgentEvent& event) {
  const auto type = hookEventTypeFromRawValue(event.hookEventName());
  if (!type) return Kind::other;
  switch (*type) {
    case HookEventType::interrupt: return Kind::interrupted;
    case HookEventType::stopFailure: return Kind::failed;
    case HookEventType::stop: return event.reason() == "interrupted" ? Kind::interrupted : Kind::completed;
    default: return Kind::other;
  }
}

}  // namespace tovix::agents
