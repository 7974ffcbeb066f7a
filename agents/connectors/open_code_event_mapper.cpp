#include "agents/connectors/open_code_event_mapper.h"

#include <map>
#include <string_view>

namespace tovix::agents {

std::optional<std::string> OpenCodeEventMapper::normalizedHookName(const OpenCodeEventRequest& request) {
  static const std::map<std::string, std::string, std::less<>> fixedNames{
      {"session.created", "SessionStart"},      {"session.deleted", "SessionEnd"},
      {"session.idle", "Stop"},                 {"chat.message", "UserPromptSubmit"},
      {"tool.execute.before", "PreToolUse"},    {"tool.execute.after", "PostToolUse"},
      {"question.asked", "PermissionRequest"},  {"permission.asked", "PermissionRequest"},
      {"question.replied", "PermissionResult"}, {"permission.replied", "PermissionResult"},
      {"question.rejected", "Interrupt"}};
  if (!request.event) return std::nullopt;
  const std::string& event = *request.event;
  if (event == "session.status") return request.status == "idle" ? "Stop" : "TurnStarted";
  if (event == "session.error") return request.reason == "MessageAbortedError" ? "Interrupt" : "StopFailure";
  const auto found = fixedNames.find(event);
  if (found == fixedNames.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> OpenCodeEventMapper::normalizedToolName(const OpenCodeEventRequest& request) {
  const std::string_view event = request.event ? std::string_view(*request.event) : std::string_view();
  if (event.starts_with("question.")) return "AskUserQuestion";
  if (event.starts_with("permission.")) return request.toolName.value_or("OpenCodePermission");
  return request.toolName;
}

std::optional<std::string> OpenCodeEventMapper::defaultTitle(const OpenCodeEventRequest& request) {
  if (request.event == "question.asked") return "OpenCode question";
  if (request.event == "permission.asked") return "OpenCode permission";
  return std::nullopt;
}

std::optional<AgentEvent> OpenCodeEventMapper::agentEvent(const OpenCodeEventRequest& request,
                                                          const platform::Clock& clock) {
  auto hookName = normalizedHookName(request);
  if (!hookName) return std::nullopt;
  return AgentEvent({.hookEventName = std::move(*hookName),
                     .sessionId = request.sessionId,
                     .cwd = request.cwd,
                     .toolName = normalizedToolName(request),
                     .toolInput = request.toolInput,
                     .toolResponse = request.toolResponse,
                     .toolUseId = request.toolUseId,
                     .message = request.message,
                     .title = defaultTitle(request),
                     .notificationType = request.event,
                     .source = "opencode",
                     .reason = request.reason,
                     .status = request.status,
                     .model = request.model,
                     .shellPid = request.shellPid},
                    clock);
}

}  // namespace tovix::agents
