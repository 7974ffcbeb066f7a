#include "agents/connectors/cursor_source.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/terminal_only_interaction.h"

namespace tovix::agents {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kCursorHookNames{{
    {"workspaceOpen", "SessionStart"},
    {"sessionStart", "SessionStart"},
    {"sessionEnd", "SessionEnd"},
    {"beforeSubmitPrompt", "UserPromptSubmit"},
    {"preToolUse", "PreToolUse"},
    {"postToolUse", "PostToolUse"},
    {"afterShellExecution", "PostToolUse"},
    {"afterMCPExecution", "PostToolUse"},
    {"afterFileEdit", "PostToolUse"},
    {"afterAgentResponse", "Stop"},
    {"stop", "Stop"},
    {"subagentStart", "SubagentStart"},
    {"subagentStop", "SubagentStop"},
    {"postToolUseFailure", "PostToolUseFailure"},
    {"preCompact", "PreCompact"},
}};

// Moments that carry no item id are told apart by their working folder.
constexpr std::array<std::string_view, 5> kFolderKeyedHooks{"SessionStart", "SessionEnd", "UserPromptSubmit", "Stop",
                                                            "PreCompact"};

std::optional<std::string> cursorDedupKey(const AgentEvent& event) {
  const auto& sessionId = event.sessionId();
  if (!sessionId || sessionId->empty()) return std::nullopt;
  const auto& itemId = event.toolUseId() ? event.toolUseId() : event.taskId();
  if (itemId && !itemId->empty()) return event.hookEventName() + "|" + *sessionId + "|" + *itemId;
  if (std::ranges::find(kFolderKeyedHooks, event.hookEventName()) == kFolderKeyedHooks.end()) return std::nullopt;
  return event.hookEventName() + "|" + *sessionId + "|" + event.cwd().value_or("");
}
}  // namespace

std::shared_ptr<CursorSource> CursorSource::create(Dependencies dependencies) {
  return std::shared_ptr<CursorSource>(new CursorSource(dependencies));
}

const std::string& CursorSource::id() const {
  static const std::string id = "cursor-hooks";
  return id;
}

const control::AgentDisplayInfo& CursorSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"Cursor", "cursorarrow.click", AccentColors::purple};
  return info;
}

std::string CursorSource::normalizedHookName(const std::string& name) {
  for (const auto& [cursorName, commonName] : kCursorHookNames)
    if (name == cursorName) return std::string(commonName);
  return name;
}

AgentEvent CursorSource::normalized(const AgentEvent& event, const platform::Clock& clock) {
  AgentEvent::Fields fields = event.fields();
  fields.hookEventName = normalizedHookName(event.hookEventName());
  if (!fields.source) fields.source = "cursor";
  if (!fields.lastAssistantMessage && event.hookEventName() == "afterAgentResponse")
    fields.lastAssistantMessage = event.message();
  return AgentEvent(std::move(fields), clock);
}

bool CursorSource::acceptsHook(const AgentEvent& event) const {
  sequence_.check();
  return event.assistantClientKind() == AgentEvent::AssistantClientKind::cursor;
}

void CursorSource::handleHookEvent(const AgentEvent& event) {
  sequence_.check();
  const AgentEvent normalizedEvent = normalized(event, deps_.clock);
  if (shouldEmit(normalizedEvent) && onEvent) onEvent(normalizedEvent);
}

void CursorSource::handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  const AgentEvent normalizedEvent = normalized(event, deps_.clock);
  if (shouldEmit(normalizedEvent) && onEvent) onEvent(normalizedEvent);
  deliverTerminalOnlyPermission(deps_.main, shared_from_this(), normalizedEvent, std::move(connection));
}

bool CursorSource::shouldEmit(const AgentEvent& normalizedEvent) {
  const auto key = cursorDedupKey(normalizedEvent);
  return !key || recentEventKeys_.admit(*key);
}

}  // namespace tovix::agents
