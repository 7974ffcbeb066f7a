#include "player/tree_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tovix::player {

namespace {

void removeEntry(int parent, const std::string& name) {
  // Files and links go at once; only a real folder is opened, and O_NOFOLLOW
  // keeps a link swapped in meanwhile from being entered.
  if (::unlinkat(parent, name.c_str(), 0) == 0 || errno != EISDIR) return;
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return;
  }
  std::vector<std::string> children;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string child = entry->d_name;
    if (child != "." && child != "..") children.push_back(child);
  }
  for (const std::string& child : children) removeEntry(::dirfd(folder), child);
  ::closedir(folder);
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

void removeTreeWithoutFollowing(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  removeEntry(fd, path.filename().string());
  ::close(fd);
}

}  // namespace tovix::player
