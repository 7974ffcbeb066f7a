#pragma once

#include <filesystem>
#include <memory>

#include "platform/file_descriptor.h"

namespace tovix::platform {
class Paths;
class WorkQueue;
}  // namespace tovix::platform

namespace tovix::player {

// The download folder of this process inside the user's private media root.
// The process holds "<id>.lock" in the root with an exclusive flock for as long
// as this object lives, which tells other processes that "<id>/" is in use; the
// sweep removes the folders of owners that are gone.
class DownloadFolder {
 public:
  // The media root: a folder of the user's own cache folder.
  static std::filesystem::path rootIn(const platform::Paths& paths);

  // Claims a new process folder in `root`, creating `root` 0700 first. Nothing
  // when `root` is not a real folder of this user (a symbolic link, a file, a
  // folder of another user) or when the folder cannot be made and locked.
  static std::shared_ptr<const DownloadFolder> claim(const std::filesystem::path& root);

  // Removes every entry of `root` whose lock file nobody holds, and each entry
  // without a lock file, with its lock file. Follows no symbolic link.
  static void sweep(const std::filesystem::path& root);

  // The claim, then the sweep of `root` queued on `background` (what each
  // process does once, before its first cache).
  static std::shared_ptr<const DownloadFolder> claimAndSweep(const std::filesystem::path& root,
                                                             platform::WorkQueue& background);

  DownloadFolder(std::filesystem::path path, platform::FileDescriptor lock)
      : path_(std::move(path)), lock_(std::move(lock)) {}

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  platform::FileDescriptor lock_;
};

}  // namespace tovix::player
