#include "agents/agent_event_lifecycle_mapper.h"

#include <array>
#include <string_view>

#include "agents/hook_event_type.h"
#include "agents/last_path_component.h"
#include "agents/session_activity_phrase.h"
#include "platform/text.h"

namespace tovix::agents::AgentEventLifecycleMapper {
namespace {

using Kind = AgentSessionEvent::Kind;
using Detail = AgentSessionActivity::Detail;

// A stop reason or status that means the user interrupted the turn; matched
// whole, after lower-casing.
bool isInterruptedStop(const AgentEvent& event) {
  static constexpr std::array<std::string_view, 3> kInterruptedWords = {"interrupted", "cancelled", "canceled"};
  for (const auto& text : {event.reason(), event.status()}) {
    if (!text) continue;
    const std::string lowered = platform::lowercasedForMatching(*text);
    for (const auto word : kInterruptedWords)
      if (lowered == word) return true;
  }
  return false;
}

std::optional<Kind> sessionKind(const AgentEvent& event, const AgentLifecycleMappingPolicy& policy) {
  const auto type = hookEventTypeFromRawValue(event.hookEventName());
  if (!type) return std::nullopt;
  switch (*type) {
    case HookEventType::sessionStart:
      return Kind::started();
    case HookEventType::sessionEnd:
      return Kind::ended();
    case HookEventType::userPromptSubmit:
    case HookEventType::turnStarted:
      return policy.promptMarksRunning ? std::optional(Kind::running()) : std::nullopt;
    case HookEventType::preToolUse:
    case HookEventType::permissionRequest:
      return Kind::running();
    case HookEventType::postToolUse:
    case HookEventType::postToolUseFailure:
      return policy.postToolMarksRunning ? std::optional(Kind::running()) : std::nullopt;
    case HookEventType::interrupt:
    case HookEventType::stopCancelled:
      return policy.interruptKind;
    case HookEventType::stop:
      return isInterruptedStop(event) ? policy.interruptKind : policy.stopKind;
    case HookEventType::stopFailure:
      return Kind::idle();
    case HookEventType::subagentStart:
      return Kind::subagentStarted(event.agentId());
    case HookEventType::subagentStop:
      return Kind::subagentStopped(event.agentId());
    case HookEventType::preCompact:
      return Kind::compacting();
    case HookEventType::postCompact:
      return policy.postCompactKind;
    case HookEventType::permissionResult:
    case HookEventType::sessionHeartbeat:
    case HookEventType::permissionDenied:
    case HookEventType::notification:
    case HookEventType::taskCompleted:
    case HookEventType::teammateIdle:
    case HookEventType::configChange:
    case HookEventType::worktreeCreate:
    case HookEventType::worktreeRemove:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

const std::set<std::string, std::less<>>& readingToolNames() {
  static const std::set<std::string, std::less<>> names = {"read", "grep", "glob", "ls"};
  return names;
}

std::optional<AgentSessionEvent> sessionEvent(const AgentEvent& event, const AgentLifecycleMappingPolicy& policy) {
  if (!event.sessionId() || event.sessionId()->empty()) return std::nullopt;
  auto kind = sessionKind(event, policy);
  if (!kind) return std::nullopt;
  return AgentSessionEvent{
      .sessionId = *event.sessionId(),
      .kind = std::move(*kind),
      .projectDir = event.cwd(),
      .projectName = event.cwd() ? std::optional(lastPathComponent(*event.cwd())) : std::nullopt,
      .source = policy.source,
      .toolName = event.toolName(),
      .toolDetail = SessionActivityPhrase::detail(event.toolName(), event.toolInput()),
      .terminalPid = event.terminalPid(),
      .shellPid = event.shellPid(),
      .transcriptPath = event.transcriptPath(),
      .occurredAt = event.receivedAt(),
      .activityDetail = activityDetail(event),
  };
}

Detail activityDetail(const AgentEvent& event) {
  const auto type = hookEventTypeFromRawValue(event.hookEventName());
  if (!type) return Detail::other;
  switch (*type) {
    case HookEventType::userPromptSubmit:
    case HookEventType::postToolUse:
    case HookEventType::postToolUseFailure:
    case HookEventType::turnStarted:
      return Detail::thinking;
    case HookEventType::preToolUse:
      return event.toolName() && readingToolNames().contains(platform::lowercasedForMatching(*event.toolName()))
                 ? Detail::reading
                 : Detail::other;
    default:
      return Detail::other;
  }
}

}  // namespace tovix::agents::AgentEventLifecycleMapper
