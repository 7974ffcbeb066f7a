#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::agents {

// Finds an installed program by name: first among paths the caller names,
// then in the folders of PATH, then in the usual install folders under the
// home folder and the system.
class LocalBinaryResolver {
 public:
  // `searchPath` is the PATH value (absent when unset); `home` the user's
  // home folder.
  LocalBinaryResolver(std::optional<std::string> searchPath, std::filesystem::path home);

  const std::filesystem::path& home() const { return home_; }

  // A regular file this process may run; a folder is searchable, not runnable.
  static bool isExecutableFile(const std::filesystem::path& path);

  // The first explicit path that is an executable file, else the first
  // executable "<folder>/<name>" over PATH's folders (empty and relative
  // entries skipped)
  // and then ~/.local/bin, /opt/homebrew/bin, /usr/local/bin, /usr/bin and
  // /bin, each folder tried once; else nothing.
  std::optional<std::filesystem::path> resolve(std::string_view name,
                                               const std::vector<std::filesystem::path>& explicitPaths) const;

 private:
  std::vector<std::string> searchFolders() const;

  std::optional<std::string> searchPath_;
  std::filesystem::path home_;
};

}  // namespace tovix::agents
