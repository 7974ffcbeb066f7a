#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "focus/terminal_focus_target.h"

namespace tovix::agents {

// How a connector brings an agent's terminal forward: the two operations of
// the application's terminal focus channel that it uses.
struct TerminalFocus {
  // Tries to bring forward a Codex session that came without a terminal;
  // true when it did.
  std::function<bool(const focus::TerminalFocusTarget&)> codexBridgeFocus;
  // Brings forward the best match for what is known.
  std::function<void(std::optional<std::int64_t> terminalPid, std::optional<std::int64_t> shellPid,
                     const std::optional<std::string>& projectDir, const std::optional<std::string>& sessionId,
                     const std::optional<std::string>& source)>
      focusTerminal;

  // Without a terminal process id the Codex bridge is asked first; when it
  // declines, or with a terminal process id, the terminal is focused from the
  // target's values.
  void bringForward(const focus::TerminalFocusTarget& target) const;
};

}  // namespace tovix::agents
