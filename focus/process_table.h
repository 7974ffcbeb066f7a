#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::focus {

// The running processes as a /proc folder shows them. Only reads; a process
// that is gone, or hides a detail, gives nothing for it.
class ProcessTable {
 public:
  // What one process's "stat" file tells.
  struct Status {
    std::string name;  // the kernel's short name ("comm"), at most 15 bytes
    std::int32_t parentPid = 0;
    // The controlling terminal's device path ("/dev/pts/3"), if any.
    std::optional<std::string> terminal;
    // Clock ticks since boot when the process started: later is newer,
    // also where process ids have wrapped around.
    std::uint64_t startTime = 0;
  };

  // The names a process goes by.
  struct ProgramNames {
    // The base name of its executable; unreadable for another user's process.
    std::optional<std::string> executable;
    std::string shortName;

    // The executable's base name, else the short name.
    const std::string& primary() const { return executable ? *executable : shortName; }
    // Whether it runs `program`: by its executable's base name, or by its
    // short name, which the kernel cuts to 15 bytes (so
    // "gnome-terminal-server" runs as "gnome-terminal-").
    bool is(std::string_view program) const;
  };

  explicit ProcessTable(std::filesystem::path procRoot) : procRoot_(std::move(procRoot)) {}

  // Every process id, ascending; empty when the folder cannot be read.
  std::vector<std::int32_t> processIds() const;
  std::optional<Status> status(std::int32_t pid) const;
  // The arguments, joined by single spaces.
  std::optional<std::string> commandLine(std::int32_t pid) const;
  std::optional<std::string> workingFolder(std::int32_t pid) const;
  std::optional<ProgramNames> programNames(std::int32_t pid) const;

 private:
  std::filesystem::path folder(std::int32_t pid) const { return procRoot_ / std::to_string(pid); }

  std::filesystem::path procRoot_;
};

}  // namespace tovix::focus
