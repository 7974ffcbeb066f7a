#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tovix::platform {

// Which application a process belongs to, read from a /proc folder. The
// application is named by its executable's base name ("kitty",
// "gnome-terminal-server"), the closest Linux has to a bundle identifier.
// Only reads; never touches the process.
class RunningApplications {
 public:
  explicit RunningApplications(std::filesystem::path procRoot = "/proc") : procRoot_(std::move(procRoot)) {}

  // Nothing for a process that is gone or unreadable, or an id that cannot
  // name a process.
  std::optional<std::string> bundleIdentifier(std::int32_t pid) const;

 private:
  std::filesystem::path procRoot_;
};

}  // namespace tovix::platform
