#include "agents/connectors/codex_source.h"

#include <algorithm>
#include <vector>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/terminal_only_interaction.h"
#include "agents/monitors/codex_event_mapper.h"

namespace tovix::agents {

namespace {
using Kind = AgentEvent::AssistantClientKind;

bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

std::optional<std::string> codexDedupKey(const AgentEvent& event) {
  if (!nonEmpty(event.sessionId()) || !nonEmpty(event.toolUseId())) return std::nullopt;
  return event.hookEventName() + "|" + *event.sessionId() + "|" + *event.toolUseId();
}

std::optional<std::string> taskDedupKey(const AgentEvent& event) {
  if (!nonEmpty(event.sessionId()) || !nonEmpty(event.taskId())) return std::nullopt;
  return event.hookEventName() + "|" + *event.sessionId() + "|task:" + *event.taskId();
}

std::optional<std::string> sessionDedupKey(const AgentEvent& event) {
  static const std::vector<std::string> boundaries{"SessionStart", "UserPromptSubmit", "Stop",
                                                   "PreCompact",   "PostCompact",      "TaskCompleted"};
  if (nonEmpty(event.taskId()) || nonEmpty(event.toolUseId()) || !nonEmpty(event.sessionId())) return std::nullopt;
  if (std::ranges::find(boundaries, event.hookEventName()) == boundaries.end()) return std::nullopt;
  return event.hookEventName() + "|" + *event.sessionId();
}

std::vector<std::string> keysOf(const AgentEvent& event) {
  std::vector<std::string> keys;
  for (const auto& key : {codexDedupKey(event), taskDedupKey(event), sessionDedupKey(event)})
    if (key) keys.push_back(*key);
  return keys;
}

// The answer to an asynchronous question tool is recorded, never shown.
bool isAsyncQuestionReceipt(const AgentEvent& event) {
  const auto& name = event.hookEventName();
  return (name == "PostToolUse" || name == "PostToolUseFailure") && event.toolName() == "request_user_input_async";
}
}  // namespace

std::shared_ptr<CodexSource> CodexSource::create(Dependencies dependencies) {
  return std::shared_ptr<CodexSource>(new CodexSource(std::move(dependencies)));
}

CodexSource::CodexSource(Dependencies dependencies)
    : deps_(std::move(dependencies)),
      monitor_(deps_.monitorFactory({.rootURL = deps_.sessionsRoot,
                                     .pollInterval = 1.0,
                                     .bootstrapRecentWindow = 900,
                                     .bootstrapTailBytes = 262144,
                                     .mode = deps_.monitoringMode})) {}

bool CodexSource::isAvailable(const LocalBinaryResolver& resolver, const std::filesystem::path& sessionsRoot) {
  if (resolver.resolve("codex", {"/usr/local/bin/codex", "/opt/homebrew/bin/codex"})) return true;
  std::error_code error;
  return std::filesystem::is_directory(sessionsRoot, error);
}

const std::string& CodexSource::id() const {
  static const std::string id = "codex-hooks";
  return id;
}

const control::AgentDisplayInfo& CodexSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"Codex", "cube.fill", AccentColors::green};
  return info;
}

void CodexSource::start() {
  sequence_.check();
  monitor_->onEventReceived = [weak = weak_from_this(), &main = deps_.main](const AgentEvent& event) {
    main.post([weak, event] {
      if (const auto self = weak.lock()) self->handleMonitorEvent(event);
    });
  };
  if (monitor_->isRunning()) return;
  ++monitor_->deliveryGeneration;
  switch (monitor_->mode()) {
    case SessionMonitoringMode::legacy:
      monitor_->startLegacy(true, false);
      break;
    case SessionMonitoringMode::events:
      monitor_->startEvents(true, false);
      break;
    case SessionMonitoringMode::shadow:
      monitor_->startLegacy(true, false);
      monitor_->startEvents(true, true);
      break;
  }
}

bool CodexSource::acceptsHook(const AgentEvent& event) const {
  sequence_.check();
  const Kind kind = event.assistantClientKind();
  return kind == Kind::codexCLI || kind == Kind::codexDesktop || kind == Kind::codex;
}

void CodexSource::handleHookEvent(const AgentEvent& event) {
  sequence_.check();
  recordHookKey(event);
  if (!isAsyncQuestionReceipt(event)) forward(event);
}

void CodexSource::handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  recordHookKey(event);
  if (onEvent) onEvent(event);
  deliverTerminalOnlyPermission(deps_.main, shared_from_this(), event, std::move(connection));
}

void CodexSource::recordHookKey(const AgentEvent& event) {
  for (const auto& key : keysOf(event)) hookServedKeys_.record(key);
  if (nonEmpty(event.sessionId())) hookServedSessions_.record(*event.sessionId());
  sweepExpiredKeys();
}

void CodexSource::forward(const AgentEvent& event) {
  if (event.hookEventName() == "UserPromptSubmit" && event.sessionId()) {
    presentedTurnQuestions_.forgetKeysStartingWith(*event.sessionId() + "|");
  }
  const auto question = CodexEventMapper::turnEndQuestion(event, deps_.clock);
  if (question && question->sessionId()) {
    const std::string key = *question->sessionId() + "|" + question->message().value_or("");
    if (!presentedTurnQuestions_.admit(key)) return;
    sweepExpiredKeys();
  }
  if (onEvent) onEvent(event);
  if (question) presentTerminalFallback(*question);
}

void CodexSource::handleMonitorEvent(const AgentEvent& event) {
  if (isServedByHook(event)) return;
  if (event.hookEventName() == "PermissionRequest") {
    if (onEvent) onEvent(event);
    presentTerminalFallback(event);
    return;
  }
  forward(event);
}

bool CodexSource::isServedByHook(const AgentEvent& event) const {
  // An interruption is news even right after the hook of the same stop.
  if (event.hookEventName() == "Stop" && event.reason() == "interrupted") return false;
  for (const auto& key : keysOf(event))
    if (hookServedKeys_.isFresh(key)) return true;
  if (!event.toolUseId() && !event.taskId() && event.sessionId() && hookServedSessions_.isFresh(*event.sessionId()))
    return event.hookEventName() == "SessionStart" || event.hookEventName() == "UserPromptSubmit";
  return false;
}

void CodexSource::presentTerminalFallback(const AgentEvent& event) {
  deliverTerminalFallback(deps_.main, deps_.clock, shared_from_this(), event, kTerminalFallbackLifetime,
                          deps_.terminalFocus, event.assistantClientKind() == Kind::codexDesktop);
}

void CodexSource::sweepExpiredKeys() {
  for (auto* window : {&hookServedKeys_, &hookServedSessions_, &presentedTurnQuestions_}) window->prune();
}

}  // namespace tovix::agents
