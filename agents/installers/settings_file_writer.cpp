#include "agents/installers/settings_file_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/files.h"
#include "platform/text.h"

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

// Writes `content` to `target` (the resolved `path`) atomically; the new file
// has `mode`, else the default one.
void writeWithMode(const fs::path& path, const fs::path& target, const std::string& content,
                   std::optional<unsigned> mode) {
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  if (error) throw std::system_error(error, "Could not create the folder of " + path.string());
  platform::AtomicWriteOptions options;
  if (mode) options.mode = static_cast<mode_t>(*mode);
  if (auto failure = platform::writeFileAtomically(target, content, options))
    throw std::system_error(failure, "Could not write " + path.string());
}

}  // namespace

std::optional<std::string> SettingsFileWriter::read(const fs::path& path) {
  std::error_code error;
  auto content = platform::readFile(writeTarget(path), kMaxFileBytes, error);
  if (content) return content;
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  throw std::system_error(error, "Could not read " + path.string());
}

std::optional<std::string> SettingsFileWriter::readText(const fs::path& path, std::error_code& error) {
  error.clear();
  std::optional<std::string> content;
  try {
    content = read(path);
  } catch (const std::system_error& failure) {
    error = failure.code();
    return std::nullopt;
  }
  if (!content) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (!platform::isValidUtf8(*content)) {
    error = std::make_error_code(std::errc::illegal_byte_sequence);
    content.reset();
  }
  return content;
}

std::optional<std::string> SettingsFileWriter::readText(const fs::path& path) {
  std::error_code ignored;
  return readText(path, ignored);
}

void SettingsFileWriter::write(const fs::path& path, const std::string& content, std::optional<unsigned> newFileMode) {
  const fs::path target = writeTarget(path);
  struct stat info{};
  if (::stat(target.c_str(), &info) == 0) {
    writeWithMode(path, target, content, info.st_mode & 07777);
  } else {
    writeWithMode(path, target, content, newFileMode);
  }
}

void SettingsFileWriter::writePrivate(const fs::path& path, const std::string& content) {
  writeWithMode(path, writeTarget(path), content, 0600);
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
