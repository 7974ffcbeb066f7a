#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "focus/process_table.h"

namespace tovix::focus {

// Finds the running Codex processes and the terminal (and shell) that host
// each one, from the process table. Keeps no state; every call reads afresh.
class CodexInteractiveBridge {
 public:
  // One running Codex process.
  struct ProcessInfo {
    std::int32_t pid = 0;
    std::optional<std::string> cwd;
    // Its controlling terminal's device path.
    std::optional<std::string> tty;
    // When it started, in the process table's clock ticks.
    std::uint64_t startTime = 0;
    bool operator==(const ProcessInfo&) const = default;
  };

  // The terminal application above a Codex process, and the outermost shell
  // between them when there is one.
  struct TerminalContext {
    std::int32_t terminalPid = 0;
    std::optional<std::int32_t> shellPid;
    bool operator==(const TerminalContext&) const = default;
  };

  // How far up the process tree a walk goes.
  static constexpr int kMaxAncestorSteps = 20;

  explicit CodexInteractiveBridge(const ProcessTable& processes) : processes_(processes) {}

  // By process id, ascending: the processes named exactly "codex" or
  // "Codex", and those whose command line holds "codex_cli_rs", "Codex.app"
  // or "Codex Desktop".
  std::vector<ProcessInfo> runningCodexProcesses() const;
  std::optional<std::string> cwdForPid(std::int32_t pid) const;
  std::optional<std::string> ttyForPid(std::int32_t pid) const;
  // The nearest ancestor that is a terminal application (or an editor that
  // hosts terminals), within kMaxAncestorSteps.
  std::optional<std::int32_t> findTerminalAncestor(std::int32_t pid) const;
  // The terminal of the Codex process working in `projectDir` (the newest
  // when several do); without a folder, of the only Codex process running.
  std::optional<TerminalContext> resolveTerminalContext(const std::optional<std::string>& projectDir) const;

  // The comparable form of a folder path: "." and ".." resolved, no trailing
  // slash. Nothing for no path or an empty one.
  static std::optional<std::string> normalized(const std::optional<std::string>& path);
  // The newest of `processes` (latest start, then highest id; the first on
  // a tie); nothing for none.
  static std::optional<ProcessInfo> newest(const std::vector<ProcessInfo>& processes);
  // The processes of `processes` working in `folder` (already normalised).
  static std::vector<ProcessInfo> workingIn(const std::vector<ProcessInfo>& processes, const std::string& folder);

  // Whether a process runs one of the usual shells.
  static bool isShell(const ProcessTable::ProgramNames& names);

 private:
  std::optional<TerminalContext> walkToTerminal(std::int32_t pid) const;

  const ProcessTable& processes_;
};

}  // namespace tovix::focus
