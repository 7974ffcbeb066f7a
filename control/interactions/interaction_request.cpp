#include "control/interactions/interaction_request.h"

#include "agents/last_path_component.h"

namespace tovix::control {

using Kind = agents::AgentEvent::AssistantClientKind;

InteractionRequest InteractionRequest::fromAgentEvent(const agents::AgentEvent& event) {
  const auto kind = event.assistantClientKind();
  const auto& cwd = event.cwd();
  return {.id = event.id(),
          .sessionId = event.sessionId(),
          .agentId = event.agentId(),
          .toolName = event.toolName(),
          .toolInput = event.toolInput(),
          .toolUseId = event.toolUseId(),
          .permissionSuggestions = event.permissionSuggestions(),
          .terminalPid = event.terminalPid(),
          .shellPid = event.shellPid(),
          .projectDir = cwd,
          .projectName = cwd ? std::optional(agents::lastPathComponent(*cwd)) : std::nullopt,
          .source = event.source(),
          .notificationType = event.notificationType(),
          .title = event.title(),
          .message = event.message(),
          .transcriptPath = event.transcriptPath(),
          .receivedAt = event.receivedAt(),
          .assistantDisplayName = agents::assistantDisplayName(kind),
          .prefersNewestInteractiveCodexProcess = kind == Kind::codexDesktop};
}

}  // namespace tovix::control
