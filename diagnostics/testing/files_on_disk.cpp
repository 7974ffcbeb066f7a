#include "diagnostics/testing/files_on_disk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tovix::diagnostics::testing {

void setModified(const std::filesystem::path& path, platform::Date date) {
  const double whole = std::floor(date);
  const timespec time{static_cast<time_t>(whole), static_cast<long>((date - whole) * 1e9)};
  const timespec times[2] = {time, time};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

mode_t permissionsOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

void writeFile(const std::filesystem::path& file, std::size_t size, mode_t mode) {
  std::ofstream(file) << std::string(size, 'x');
  std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

}  // namespace tovix::diagnostics::testing
