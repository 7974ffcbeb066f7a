#pragma once

#include <filesystem>

namespace tovix::player {

// Removes `path` and, when it is a folder, everything inside it. Symbolic links
// are removed as links and never followed, so nothing outside the tree can be
// reached through one. Failures are ignored: whatever could not be removed
// stays.
void removeTreeWithoutFollowing(const std::filesystem::path& path);

}  // namespace tovix::player
