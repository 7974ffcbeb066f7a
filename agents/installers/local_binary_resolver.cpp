#include "agents/installers/local_binary_resolver.h"

#include <unistd.h>

#include <algorithm>

namespace tovix::agents {

bool LocalBinaryResolver::isExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

LocalBinaryResolver::LocalBinaryResolver(std::optional<std::string> searchPath, std::filesystem::path home)
    : searchPath_(std::move(searchPath)), home_(std::move(home)) {}

std::vector<std::string> LocalBinaryResolver::searchFolders() const {
  std::vector<std::string> folders;
  // A relative entry (empty, ".", "bin") would find a program in whatever
  // folder this process happens to run from.
  const auto add = [&](std::string folder) {
    if (folder.starts_with('/') && std::ranges::find(folders, folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  };
  if (searchPath_) {
    std::string_view rest = *searchPath_;
    while (true) {
      const auto colon = rest.find(':');
      add(std::string(rest.substr(0, colon)));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  add(home_.string() + "/.local/bin");
  for (const char* folder : {"/opt/homebrew/bin", "/usr/local/bin", "/usr/bin", "/bin"}) add(folder);
  return folders;
}

std::optional<std::filesystem::path> LocalBinaryResolver::resolve(
    std::string_view name, const std::vector<std::filesystem::path>& explicitPaths) const {
  for (const auto& path : explicitPaths)
    if (isExecutableFile(path)) return path;
  for (const auto& folder : searchFolders()) {
    std::filesystem::path candidate = folder + "/" + std::string(name);
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tovix::agents
