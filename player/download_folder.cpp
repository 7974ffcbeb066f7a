#include "player/download_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/executor.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/uuid.h"
#include "player/tree_removal.h"

namespace tovix::player {

namespace {

constexpr std::string_view kLockSuffix = ".lock";

bool tryLock(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether `fd` is still the file at `path`: a sweep may have removed the lock
// file between its creation and the lock.
bool isStillAt(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

std::set<std::string> idsIn(const std::filesystem::path& root) {
  std::set<std::string> ids;
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ids;
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return ids;
  }
  while (const dirent* entry = ::readdir(folder)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (name.ends_with(kLockSuffix) && name.size() > kLockSuffix.size()) name.resize(name.size() - kLockSuffix.size());
    ids.insert(std::move(name));
  }
  ::closedir(folder);
  return ids;
}

// An owner is gone when its lock file is missing or nobody holds it; a lock
// file that is a symbolic link was never one of ours.
bool ownerIsGone(const std::filesystem::path& lockFile) {
  platform::FileDescriptor fd(::open(lockFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT || errno == ELOOP;
  return tryLock(fd.get());
}

}  // namespace

std::filesystem::path DownloadFolder::rootIn(const platform::Paths& paths) {
  return paths.appCacheFolder() / "TovixPlayer";
}

std::shared_ptr<const DownloadFolder> DownloadFolder::claim(const std::filesystem::path& root) {
  if (!platform::makeUserPrivateFolder(root)) return nullptr;
  const std::string id = platform::Uuid::random().text();
  const std::filesystem::path lockFile = root / (id + std::string(kLockSuffix));
  platform::FileDescriptor lock(
      ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!lock.valid() || !tryLock(lock.get()) || !isStillAt(lock.get(), lockFile)) return nullptr;
  const std::filesystem::path folder = root / id;
  if (::mkdir(folder.c_str(), 0700) != 0) return nullptr;
  return std::make_shared<const DownloadFolder>(folder, std::move(lock));
}

void DownloadFolder::sweep(const std::filesystem::path& root) {
  for (const std::string& id : idsIn(root)) {
    const std::filesystem::path lockFile = root / (id + std::string(kLockSuffix));
    if (!ownerIsGone(lockFile)) continue;
    removeTreeWithoutFollowing(root / id);
    ::unlink(lockFile.c_str());
  }
}

std::shared_ptr<const DownloadFolder> DownloadFolder::claimAndSweep(const std::filesystem::path& root,
                                                                    platform::WorkQueue& background) {
  auto folder = claim(root);
  if (folder) background.post([root] { sweep(root); });
  return folder;
}

}  // namespace tovix::player
