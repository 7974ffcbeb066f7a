#include "focus/codex_bridge_focus.h"

#include <algorithm>
#include <iterator>

#include "agents/agent_source.h"
#include "platform/log.h"

namespace tovix::focus {

CodexBridgeFocus::CodexBridgeFocus(WindowList& windows, const ProcessTable& processes, IDETerminalFocus& ideFocus)
    : lookup_(processes), activator_(windows, processes), ideFocus_(ideFocus) {}

bool CodexBridgeFocus::focus(const TerminalFocusTarget& target, std::optional<std::vector<ProcessInfo>> processInfos,
                             const Activator& activator) {
  if (agents::agentSourceFromRawSource(target.source) != agents::AgentSource::codex) return false;
  const auto processes = processInfos ? std::move(*processInfos) : lookup_.runningCodexProcesses();
  const auto selected = selectProcess(target, processes);
  if (!selected) return false;
  const bool focused = activator ? activator(selected->pid) : activate(selected->pid);
  platform::consoleLine((focused ? "Codex bridge focused pid=" : "Codex bridge failed to focus pid=") +
                        std::to_string(selected->pid));
  return focused;
}

std::optional<CodexBridgeFocus::ProcessInfo> CodexBridgeFocus::selectProcess(
    const TerminalFocusTarget& target, const std::vector<ProcessInfo>& processes) {
  if (processes.empty()) return std::nullopt;
  if (const auto folder = CodexInteractiveBridge::normalized(target.projectDir)) {
    if (auto inFolder = CodexInteractiveBridge::newest(CodexInteractiveBridge::workingIn(processes, *folder)))
      return inFolder;
  }
  std::vector<ProcessInfo> withTerminal;
  std::copy_if(processes.begin(), processes.end(), std::back_inserter(withTerminal),
               [](const ProcessInfo& process) { return process.tty && !process.tty->empty(); });
  if (withTerminal.size() == 1) return withTerminal.front();
  if (withTerminal.size() > 1 && target.prefersNewestInteractiveCodexProcess)
    return CodexInteractiveBridge::newest(withTerminal);
  if (processes.size() == 1) return processes.front();
  return std::nullopt;
}

bool CodexBridgeFocus::activate(std::int32_t pid) {
  if (activator_.activateProcess(pid)) return true;
  if (const auto terminal = lookup_.findTerminalAncestor(pid); terminal && activator_.activateProcess(*terminal))
    return true;
  const auto folder = lookup_.cwdForPid(pid);
  if (!folder) return false;
  // Runs after this request, on the same queue.
  ideFocus_.focus({.projectDir = folder});
  return true;
}

}  // namespace tovix::focus
