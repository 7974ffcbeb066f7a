#include "platform/running_applications.h"

#include "platform/files.h"
#include "platform/process_executable.h"
#include "platform/text.h"

namespace tovix::platform {

std::optional<std::string> RunningApplications::bundleIdentifier(std::int32_t pid) const {
  if (pid <= 0) return std::nullopt;
  const auto process = procRoot_ / std::to_string(pid);
  // The executable of another user's process cannot be read; its short name
  // in "comm" can.
  if (const auto executable = processExecutable(process); executable && executable->has_filename())
    return executable->filename().string();
  std::error_code error;
  const auto comm = readFile(process / "comm", 256, error);
  if (!comm) return std::nullopt;
  const auto name = trimWhitespaceAndNewlines(*comm);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

}  // namespace tovix::platform
