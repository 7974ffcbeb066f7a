#include "diagnostics/diagnostic_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/files.h"

namespace tovix::diagnostics::diagnostic_files {
namespace {

std::filesystem::path generation(const std::filesystem::path& file, int number) {
  return file.string() + "." + std::to_string(number);
}

}  // namespace

void appendPrivately(const std::filesystem::path& file, std::string_view bytes) {
  platform::createPrivateFolder(file.parent_path());
  platform::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return;
  ::fchmod(fd.get(), 0600);
  while (!bytes.empty()) {
    const auto written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool wouldExceed(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t limit) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return false;
  return static_cast<std::uint64_t>(info.st_size) + bytes > limit;
}

void rotate(const std::filesystem::path& file, int generations) {
  std::error_code ignored;
  if (generations <= 0) {
    std::filesystem::remove(file, ignored);
    return;
  }
  std::filesystem::remove(generation(file, generations), ignored);
  for (int number = generations; number >= 1; --number) {
    const auto source = number == 1 ? file : generation(file, number - 1);
    std::filesystem::rename(source, generation(file, number), ignored);
  }
}

void restrictToOwner(const std::filesystem::path& entry) {
  struct stat info {};
  if (::lstat(entry.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
  ::chmod(entry.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600);
}

void pruneEntries(const std::filesystem::path& folder, std::string_view prefix, platform::Date cutoff) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  for (const auto& entry : entries) {
    const auto name = entry.path().filename().string();
    if (name.starts_with('.') || !name.starts_with(prefix)) continue;
    restrictToOwner(entry.path());
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    const platform::Date modified =
        static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
    if (modified < cutoff) std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace tovix::diagnostics::diagnostic_files
