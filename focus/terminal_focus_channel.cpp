#include "focus/terminal_focus_channel.h"

#include "mascot/behavior/control_source.h"

namespace tovix::focus {

// What the queued work uses: fixed at creation, shared with it.
struct TerminalFocusChannel::Shared {
  CodexInteractiveBridge codex;
  Handlers handlers;

  // The terminal step of a request, on the focus queue.
  void focusTerminal(const std::optional<agents::AgentSession>& session, std::optional<std::int64_t> terminalPid,
                     std::optional<std::int64_t> shellPid, const std::optional<std::string>& projectDir,
                     const std::optional<std::string>& source) const {
    if (session) {
      if (handlers.sessionFocus) handlers.sessionFocus(*session);
      return;
    }
    if (!terminalPid && mascot::ControlSource(source, "unknown").isCodexAgent()) {
      if (const auto context = codex.resolveTerminalContext(projectDir)) {
        terminalPid = context->terminalPid;
        shellPid = context->shellPid;
      }
    }
    if (handlers.terminalFocus) handlers.terminalFocus(terminalPid, shellPid, projectDir);
  }
};

TerminalFocusChannel::Handlers TerminalFocusChannel::defaultHandlers(IDETerminalFocus& ideFocus,
                                                                     CodexBridgeFocus& codexBridge) {
  return {.terminalFocus =
              [&ideFocus](std::optional<std::int64_t> terminalPid, std::optional<std::int64_t> shellPid,
                          const std::optional<std::string>& projectDir) {
                ideFocus.performFocus({terminalPid, shellPid, projectDir, std::nullopt});
              },
          .sessionFocus = [&ideFocus](const agents::AgentSession& session) { ideFocus.performSessionFocus(session); },
          .codexBridgeFocus = [&codexBridge](const TerminalFocusTarget& target) { return codexBridge.focus(target); }};
}

TerminalFocusChannel::TerminalFocusChannel(const ControlSessionReading& sessionReader, platform::Executor& main,
                                           platform::WorkQueue& focusQueue, const ProcessTable& processes,
                                           Handlers handlers)
    : sessionReader_(sessionReader),
      main_(main),
      focusQueue_(focusQueue),
      shared_(std::make_shared<const Shared>(Shared{CodexInteractiveBridge(processes), std::move(handlers)})) {}

std::optional<agents::AgentSession> TerminalFocusChannel::session(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  for (auto& session : sessionReader_.sessions()) {
    if (session.id == *id) return std::move(session);
  }
  return std::nullopt;
}

bool TerminalFocusChannel::focusSession(const std::string& id) const {
  auto found = session(id);
  if (!found) return false;
  focusQueue_.post([shared = shared_, found = std::move(*found)] {
    if (shared->handlers.sessionFocus) shared->handlers.sessionFocus(found);
  });
  return true;
}

void TerminalFocusChannel::focusTerminal(std::optional<std::int64_t> terminalPid,
                                         std::optional<std::int64_t> shellPid,
                                         const std::optional<std::string>& projectDir,
                                         const std::optional<std::string>& sessionId,
                                         const std::optional<std::string>& source) const {
  focusQueue_.post([shared = shared_, found = session(sessionId), terminalPid, shellPid, projectDir, source] {
    shared->focusTerminal(found, terminalPid, shellPid, projectDir, source);
  });
}

void TerminalFocusChannel::bringForward(const TerminalFocusTarget& target, std::function<void(Route)> onDone) const {
  focusQueue_.post([shared = shared_, &main = main_, found = session(target.sessionId), target,
                    onDone = std::move(onDone)] {
    Route route = Route::codexBridge;
    if (target.terminalPid || !shared->handlers.codexBridgeFocus || !shared->handlers.codexBridgeFocus(target)) {
      route = Route::terminal;
      shared->focusTerminal(found, target.terminalPid, target.shellPid, target.projectDir, target.source);
    }
    if (onDone) main.post([onDone, route] { onDone(route); });
  });
}

}  // namespace tovix::focus
