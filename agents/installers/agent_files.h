#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::agents {

// Replaces a file that an agent reads (a plugin file, its configuration, the
// token file) atomically. `mode` gives the new file its permission bits from
// the moment it is created; without it an existing file keeps its own. A
// symbolic link is written through to its target, so a user's linked dotfile
// stays linked. Throws std::filesystem::filesystem_error.
void writeAgentFile(const std::filesystem::path& path, std::string_view contents,
                    std::optional<mode_t> mode = std::nullopt);

// A regular file of an agent's as UTF-8 text; nothing when it is missing,
// unreadable, larger than a configuration file can sensibly be, or not UTF-8;
// a symbolic link is read through.
// `error` tells why.
std::optional<std::string> readAgentTextFile(const std::filesystem::path& path, std::error_code& error);
std::optional<std::string> readAgentTextFile(const std::filesystem::path& path);

}  // namespace tovix::agents
