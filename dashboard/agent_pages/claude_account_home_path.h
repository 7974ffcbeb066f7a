#pragma once

#include <filesystem>
#include <string>

namespace tovix::agents {

// `path` with the home folder written "~" when it is the home folder or lies
// inside it; any other path (a sibling whose name extends the home folder's
// included) as it is.
std::string claudeAccountHomePath(const std::string& path, const std::filesystem::path& home);

}  // namespace tovix::agents
