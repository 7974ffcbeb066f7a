#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace tovix::focus {

// One editor as the terminal-focus extension probe found it.
struct IDEStatus {
  // Why asking an editor that was found for its extensions failed.
  struct ProbeFailure {
    enum class Kind { timedOut, notExecutable, launchFailed, nonzeroExit, unexpected };
    Kind kind = Kind::unexpected;
    std::string message;
    friend bool operator==(const ProbeFailure&, const ProbeFailure&) = default;
  };
  struct NotDetected {
    friend bool operator==(NotDetected, NotDetected) = default;
  };
  struct NotInstalled {
    friend bool operator==(NotInstalled, NotInstalled) = default;
  };
  struct Installed {
    friend bool operator==(Installed, Installed) = default;
  };
  using State = std::variant<ProbeFailure, NotDetected, NotInstalled, Installed>;

  std::string name;
  // The key of the editor for installing and removing by command.
  std::string command;
  State state;

  bool isInstalled() const { return std::holds_alternative<Installed>(state); }
  bool isDetected() const { return !std::holds_alternative<NotDetected>(state); }
  const ProbeFailure* probeFailure() const { return std::get_if<ProbeFailure>(&state); }

  friend bool operator==(const IDEStatus&, const IDEStatus&) = default;
};

// "timed_out", "not_executable", "launch_failed", "nonzero_exit", "unexpected".
std::string_view rawValue(IDEStatus::ProbeFailure::Kind kind);

}  // namespace tovix::focus
