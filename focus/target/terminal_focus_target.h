#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::focus {

// What is known of the terminal an agent runs in, for bringing it forward.
struct TerminalFocusTarget {
  std::optional<std::int64_t> terminalPid;
  std::optional<std::int64_t> shellPid;
  std::optional<std::string> projectDir;
  std::optional<std::string> sessionId;
  std::optional<std::string> source;
  // Among several interactive Codex processes, take the newest.
  bool prefersNewestInteractiveCodexProcess = false;
  bool operator==(const TerminalFocusTarget&) const = default;
};

}  // namespace tovix::focus
