#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tovix::platform {

struct AtomicWriteOptions {
  // Permission bits of the written file; 0644 less the umask when absent.
  std::optional<mode_t> mode;
  // Create the containing folder (and its parents) first, the folder itself 0700.
  bool createPrivateFolder = false;
  // Flush to disk before the rename. Files rewritten all the time, whose loss
  // in a crash does not matter, skip it: the rename still keeps them whole.
  bool durable = true;
};

// Writes `data` to a temporary file beside `path`, flushes it to disk (unless
// not durable) and renames it over `path`, so readers see the old file or the
// new one, never half of one.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view data,
                                    const AtomicWriteOptions& options = {});

// Reads a whole regular file of at most `maxBytes`. Opens without blocking and
// without following a final symbolic link; refuses FIFOs, devices and folders
// (EINVAL) and larger files (EFBIG). A missing file gives ENOENT.
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::error_code& error);

// Creates `folder` and its missing parents; the folder itself ends up 0700,
// also when it already existed.
std::error_code createPrivateFolder(const std::filesystem::path& folder);

// createPrivateFolder, then whether `folder` is a real folder (no symbolic
// link) owned by this process's user with mode 0700: false for anything
// another user could have planted or could read.
bool makeUserPrivateFolder(const std::filesystem::path& folder);

// An exclusive advisory lock (flock) on a lock file, held until destruction.
class FileLock {
 public:
  // Waits for the lock when `wait` is true; otherwise fails with EWOULDBLOCK
  // when another holder has it.
  static std::optional<FileLock> acquire(const std::filesystem::path& path, bool wait, std::error_code& error);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tovix::platform
