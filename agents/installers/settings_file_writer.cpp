#include "agents/installers/settings_file_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/files.h"

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

// Where a write lands: the final target of a symbolic link, else the path.
fs::path writeTarget(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path target = fs::weakly_canonical(path, error);
  if (error) throw std::system_error(error, "Could not resolve " + path.string());
  return target;
}

}  // namespace

std::optional<std::string> SettingsFileWriter::read(const fs::path& path) {
  std::error_code error;
  auto content = platform::readFile(writeTarget(path), kMaxFileBytes, error);
  if (content) return content;
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  throw std::system_error(error, "Could not read " + path.string());
}

void SettingsFileWriter::write(const fs::path& path, const std::string& content, std::optional<unsigned> newFileMode) {
  const fs::path target = writeTarget(path);
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  if (error) throw std::system_error(error, "Could not create the folder of " + path.string());
  platform::AtomicWriteOptions options;
  struct stat info{};
  if (::stat(target.c_str(), &info) == 0) {
    options.mode = info.st_mode & 07777;
  } else if (newFileMode) {
    options.mode = static_cast<mode_t>(*newFileMode);
  }
  if (auto failure = platform::writeFileAtomically(target, content, options))
    throw std::system_error(failure, "Could not write " + path.string());
}

bool SettingsFileWriter::replace(const fs::path& path, const std::optional<std::string>& current,
                                 const std::string& content, std::optional<unsigned> newFileMode) {
  if (current == content) return false;
  if (current && !current->empty()) {
    try {
      write(fs::path(path) += kBackupSuffix, *current);
    } catch (const std::system_error&) {
      // The backup is a courtesy; the change goes ahead without it.
    }
  }
  write(path, content, newFileMode);
  return true;
}

bool SettingsFileWriter::update(
    const fs::path& path,
    const std::function<std::optional<std::string>(const std::optional<std::string>& current)>& change,
    std::optional<unsigned> newFileMode) {
  return exclusively([&] {
    const auto current = read(path);
    const auto next = change(current);
    return next && replace(path, current, *next, newFileMode);
  });
}

}  // namespace tovix::agents
