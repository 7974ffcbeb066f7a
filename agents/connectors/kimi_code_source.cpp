#include "agents/connectors/kimi_code_source.h"

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/terminal_only_interaction.h"

namespace tovix::agents {

std::shared_ptr<KimiCodeSource> KimiCodeSource::create(Dependencies dependencies) {
  return std::shared_ptr<KimiCodeSource>(new KimiCodeSource(std::move(dependencies)));
}

bool KimiCodeSource::isAvailable(const LocalBinaryResolver& resolver) {
  return resolver
      .resolve("kimi", {resolver.home().string() + "/.local/bin/kimi", "/opt/homebrew/bin/kimi", "/usr/local/bin/kimi"})
      .has_value();
}

const std::string& KimiCodeSource::id() const {
  static const std::string id = "kimi-code-hooks";
  return id;
}

const control::AgentDisplayInfo& KimiCodeSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"Kimi Code", "moon.stars.fill", AccentColors::purple};
  return info;
}

bool KimiCodeSource::acceptsHook(const AgentEvent& event) const {
  sequence_.check();
  return event.assistantClientKind() == AgentEvent::AssistantClientKind::kimiCode;
}

void KimiCodeSource::handleHookEvent(const AgentEvent& event) {
  sequence_.check();
  if (onEvent) onEvent(event);
  if (event.hookEventName() != "PreToolUse" || event.toolName() != "AskUserQuestion") return;
  deliverTerminalFallback(deps_.main, deps_.clock, shared_from_this(), event, kQuestionLifetime, deps_.terminalFocus,
                          false);
}

void KimiCodeSource::handleHookPermission(const AgentEvent& event,
                                          std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  if (onEvent) onEvent(event);
  deliverTerminalOnlyPermission(deps_.main, shared_from_this(), event, std::move(connection));
}

}  // namespace tovix::agents
