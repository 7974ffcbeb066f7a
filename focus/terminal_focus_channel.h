#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/sessions/agent_session.h"
#include "focus/codex_bridge_focus.h"
#include "focus/codex_interactive_bridge.h"
#include "focus/control_session_reading.h"
#include "focus/ide_terminal_focus.h"
#include "focus/target/terminal_focus_target.h"
#include "platform/executor.h"

namespace tovix::focus {

// The one way the application jumps to an agent: hand it a known session or
// whatever is known of the agent's terminal, and it picks the session when
// it can, finds the terminal of a Codex agent that came without one, and
// passes the request on to its handlers.
//
// Called on the main thread, where sessions are read; returns at once. The
// handlers and every process lookup run on the focus queue.
class TerminalFocusChannel {
 public:
  // The handlers, all run on the focus queue.
  using TerminalFocusHandler =
      std::function<void(std::optional<std::int64_t> terminalPid, std::optional<std::int64_t> shellPid,
                         const std::optional<std::string>& projectDir)>;
  using SessionFocusHandler = std::function<void(const agents::AgentSession&)>;
  // True when it brought the agent forward.
  using CodexBridgeFocusHandler = std::function<bool(const TerminalFocusTarget&)>;
  struct Handlers {
    TerminalFocusHandler terminalFocus;
    SessionFocusHandler sessionFocus;
    CodexBridgeFocusHandler codexBridgeFocus;
  };

  // How bringForward reached the agent.
  enum class Route { codexBridge, terminal };

  // The terminal and editor focusing, and the Codex bridge with its own
  // process lookup and activation. Both must outlive the requests.
  static Handlers defaultHandlers(IDETerminalFocus& ideFocus, CodexBridgeFocus& codexBridge);

  // `sessionReader`, the queues, `processes` and whatever the handlers use
  // must outlive the requests.
  TerminalFocusChannel(const ControlSessionReading& sessionReader, platform::Executor& main,
                       platform::WorkQueue& focusQueue, const ProcessTable& processes, Handlers handlers);

  const ControlSessionReading& sessionReader() const { return sessionReader_; }

  // Focuses the session with that id; false, and nothing focused, when no
  // session has it.
  bool focusSession(const std::string& id) const;
  // Focuses the session named by `sessionId` when it is known, else the best
  // match for the rest.
  void focusTerminal(std::optional<std::int64_t> terminalPid, std::optional<std::int64_t> shellPid,
                     const std::optional<std::string>& projectDir, const std::optional<std::string>& sessionId,
                     const std::optional<std::string>& source) const;
  // For a caller that holds a whole target: without a terminal process id
  // the Codex bridge is tried first; when it declines, or with a terminal
  // process id, the terminal is focused from the target's values. The whole
  // chain runs on the focus queue; `onDone` then gets the route on the main
  // loop.
  void bringForward(const TerminalFocusTarget& target, std::function<void(Route)> onDone = nullptr) const;

 private:
  struct Shared;
  std::optional<agents::AgentSession> session(const std::optional<std::string>& id) const;

  const ControlSessionReading& sessionReader_;
  platform::Executor& main_;
  platform::WorkQueue& focusQueue_;
  std::shared_ptr<const Shared> shared_;
};

}  // namespace tovix::focus
