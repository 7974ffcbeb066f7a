#include "focus/codex_interactive_bridge.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "focus/focus_application.h"

namespace tovix::focus {

namespace {

constexpr std::array<std::string_view, 2> kCodexProgramNames{"codex", "Codex"};
constexpr std::array<std::string_view, 3> kCodexCommandLineMarks{"codex_cli_rs", "Codex.app", "Codex Desktop"};
// A login shell's argv[0] starts with "-"; its program name does not, so the
// plain names cover both.
constexpr std::array<std::string_view, 7> kShellNames{"zsh", "bash", "fish", "sh", "nu", "pwsh", "elvish"};

bool isTerminalApplication(const ProcessTable::ProgramNames& names) {
  const auto* application = FocusApplication::find(names);
  return application && application->hostsTerminals();
}

}  // namespace

std::vector<CodexInteractiveBridge::ProcessInfo> CodexInteractiveBridge::runningCodexProcesses() const {
  std::vector<ProcessInfo> found;
  for (const auto pid : processes_.processIds()) {
    const auto status = processes_.status(pid);
    if (!status) continue;
    bool isCodex = std::find(kCodexProgramNames.begin(), kCodexProgramNames.end(), status->name) !=
                   kCodexProgramNames.end();
    if (!isCodex) {
      const auto commandLine = processes_.commandLine(pid).value_or("");
      isCodex = std::any_of(kCodexCommandLineMarks.begin(), kCodexCommandLineMarks.end(),
                            [&](std::string_view mark) { return commandLine.find(mark) != std::string::npos; });
    }
    if (isCodex)
      found.push_back({.pid = pid, .cwd = cwdForPid(pid), .tty = status->terminal, .startTime = status->startTime});
  }
  return found;
}

std::optional<std::string> CodexInteractiveBridge::cwdForPid(std::int32_t pid) const {
  return processes_.workingFolder(pid);
}

std::optional<std::string> CodexInteractiveBridge::ttyForPid(std::int32_t pid) const {
  const auto status = processes_.status(pid);
  return status ? status->terminal : std::nullopt;
}

std::optional<std::int32_t> CodexInteractiveBridge::findTerminalAncestor(std::int32_t pid) const {
  const auto context = walkToTerminal(pid);
  if (!context) return std::nullopt;
  return context->terminalPid;
}

std::optional<CodexInteractiveBridge::TerminalContext> CodexInteractiveBridge::resolveTerminalContext(
    const std::optional<std::string>& projectDir) const {
  const auto running = runningCodexProcesses();
  if (running.empty()) return std::nullopt;
  std::optional<ProcessInfo> start;
  if (const auto folder = normalized(projectDir)) {
    start = newest(workingIn(running, *folder));
  } else if (running.size() == 1) {
    start = running.front();
  }
  if (!start) return std::nullopt;
  return walkToTerminal(start->pid);
}

std::optional<CodexInteractiveBridge::TerminalContext> CodexInteractiveBridge::walkToTerminal(
    std::int32_t pid) const {
  std::optional<std::int32_t> shellPid;
  auto current = pid;
  for (int step = 0; step < kMaxAncestorSteps; ++step) {
    const auto status = processes_.status(current);
    if (!status || status->parentPid < 2) return std::nullopt;
    const auto parent = status->parentPid;
    if (const auto names = processes_.programNames(parent)) {
      // A shell higher up replaces one found lower down: the outermost wins.
      if (isShell(*names)) shellPid = parent;
      if (isTerminalApplication(*names)) return TerminalContext{parent, shellPid};
    }
    current = parent;
  }
  return std::nullopt;
}

std::optional<std::string> CodexInteractiveBridge::normalized(const std::optional<std::string>& path) {
  if (!path || path->empty()) return std::nullopt;
  auto text = std::filesystem::path(*path).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::optional<CodexInteractiveBridge::ProcessInfo> CodexInteractiveBridge::newest(
    const std::vector<ProcessInfo>& processes) {
  const ProcessInfo* best = nullptr;
  for (const auto& process : processes) {
    if (!best || std::pair(process.startTime, process.pid) > std::pair(best->startTime, best->pid)) best = &process;
  }
  if (!best) return std::nullopt;
  return *best;
}

std::vector<CodexInteractiveBridge::ProcessInfo> CodexInteractiveBridge::workingIn(
    const std::vector<ProcessInfo>& processes, const std::string& folder) {
  std::vector<ProcessInfo> working;
  std::copy_if(processes.begin(), processes.end(), std::back_inserter(working),
               [&](const ProcessInfo& process) { return normalized(process.cwd) == folder; });
  return working;
}

bool CodexInteractiveBridge::isShell(const ProcessTable::ProgramNames& names) {
  return std::any_of(kShellNames.begin(), kShellNames.end(), [&](std::string_view shell) { return names.is(shell); });
}

}  // namespace tovix::focus
