#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"

// What tests of the diagnostic files look at on disk.
namespace tovix::diagnostics::testing {

// Sets the modification date of `path`.
void setModified(const std::filesystem::path& path, platform::Date date);
// The permission bits of `path`, such as 0600.
mode_t permissionsOf(const std::filesystem::path& path);
// The lines of a text file, without their line feeds; none for a missing file.
std::vector<std::string> linesOf(const std::filesystem::path& file);
// Creates `file` holding `size` bytes of 'x' with the given permissions.
void writeFile(const std::filesystem::path& file, std::size_t size, mode_t mode = 0644);
// The names of the entries directly in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// Every regular file under `folder` and its sub-folders.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder);

}  // namespace tovix::diagnostics::testing
