#pragma once

#include <functional>

#include "focus/target/terminal_focus_target.h"

namespace tovix::agents {

// How a connector brings an agent's terminal forward: the application's
// terminal focus channel, which tries the Codex bridge first for a target
// without a terminal process id and otherwise focuses the terminal from the
// target's values.
struct TerminalFocus {
  std::function<void(const focus::TerminalFocusTarget&)> bringForward;
};

}  // namespace tovix::agents
