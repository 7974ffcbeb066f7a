#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "focus/codex_interactive_bridge.h"
#include "focus/ide_terminal_focus.h"
#include "focus/target/terminal_focus_target.h"
#include "focus/window_activator.h"

namespace tovix::focus {

// Brings forward the Codex process that a focus request without a terminal
// belongs to: its window, the terminal above it, or else its working folder
// through the editor focusing. Runs on the focus queue.
class CodexBridgeFocus {
 public:
  using ProcessInfo = CodexInteractiveBridge::ProcessInfo;
  // Brings a process forward; true when it did.
  using Activator = std::function<bool(std::int32_t pid)>;

  CodexBridgeFocus(WindowList& windows, const ProcessTable& processes, IDETerminalFocus& ideFocus);

  // For a Codex target only: picks its process among `processInfos` (the
  // running Codex processes when absent) and hands it to `activator` (the
  // default one when absent). Prints the outcome; true when the activator
  // succeeded.
  bool focus(const TerminalFocusTarget& target, std::optional<std::vector<ProcessInfo>> processInfos = std::nullopt,
             const Activator& activator = nullptr);

  // The process working in the target's folder (the newest of several);
  // else the one process with a terminal, or the newest of several when the
  // target prefers it; else the only process there is.
  static std::optional<ProcessInfo> selectProcess(const TerminalFocusTarget& target,
                                                  const std::vector<ProcessInfo>& processes);

 private:
  bool activate(std::int32_t pid);

  CodexInteractiveBridge lookup_;
  WindowActivator activator_;
  IDETerminalFocus& ideFocus_;
};

}  // namespace tovix::focus
