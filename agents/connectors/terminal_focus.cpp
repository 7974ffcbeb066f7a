#include "agents/connectors/terminal_focus.h"

namespace tovix::agents {

void TerminalFocus::bringForward(const focus::TerminalFocusTarget& target) const {
  if (!target.terminalPid && codexBridgeFocus && codexBridgeFocus(target)) return;
  if (focusTerminal)
    focusTerminal(target.terminalPid, target.shellPid, target.projectDir, target.sessionId, target.source);
}

}  // namespace tovix::agents
