#pragma once

#include <filesystem>
#include <optional>

namespace tovix::platform {

// The executable of the process whose /proc folder is `processFolder`; an
// executable replaced while running (a program updating itself) is named
// without the " (deleted)" mark. Nothing when the link cannot be read, as for
// another user's process.
std::optional<std::filesystem::path> processExecutable(const std::filesystem::path& processFolder);

}  // namespace tovix::platform
