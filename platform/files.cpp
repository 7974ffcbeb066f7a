#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_descriptor.h"
#include "platform/uuid.h"

namespace tovix::platform {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void syncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view data,
                                    const AtomicWriteOptions& options) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (options.createPrivateFolder) {
    if (auto error = createPrivateFolder(folder)) return error;
  }
  const auto temporary = folder / ("." + path.filename().string() + "." + Uuid::random().text() + ".tmp");
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.mode.value_or(0644)));
  if (fd.get() < 0) return lastError();
  auto fail = [&temporary](std::error_code error) {
    ::unlink(temporary.c_str());
    return error;
  };
  if (options.mode && ::fchmod(fd.get(), *options.mode) != 0) return fail(lastError());
  if (!writeAll(fd.get(), data) || (options.durable && ::fsync(fd.get()) != 0)) return fail(lastError());
  if (!fd.close()) return fail(lastError());
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(lastError());
  if (options.durable) syncFolder(folder);
  return {};
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::error_code& error) {
  error.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    error = errno == ELOOP ? std::make_error_code(std::errc::invalid_argument) : lastError();
    return std::nullopt;
  }
  struct stat info{};
  if (::fstat(fd.get(), &info) != 0) {
    error = lastError();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return std::nullopt;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = std::make_error_code(std::errc::file_too_large);
    return std::nullopt;
  }
  std::string data;
  data.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      // The file may have grown since fstat; read on, up to the cap.
      if (data.size() >= maxBytes + 1) break;
      data.resize(std::min(maxBytes + 1, data.size() + 4096));
    }
    const ssize_t got = ::read(fd.get(), data.data() + filled, data.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = lastError();
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) {
    error = std::make_error_code(std::errc::file_too_large);
    return std::nullopt;
  }
  data.resize(filled);
  return data;
}

std::error_code createPrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return error;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return lastError();
  struct stat info{};
  if (::lstat(folder.c_str(), &info) != 0) return lastError();
  if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return lastError();
  return {};
}

bool makeUserPrivateFolder(const std::filesystem::path& folder) {
  if (createPrivateFolder(folder)) return false;
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 07777) == 0700;
}

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path, bool wait, std::error_code& error) {
  error.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (fd.get() < 0) {
    error = lastError();
    return std::nullopt;
  }
  while (::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR) continue;
    error = lastError();
    return std::nullopt;
  }
  return FileLock(fd.release());
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

}  // namespace tovix::platform
