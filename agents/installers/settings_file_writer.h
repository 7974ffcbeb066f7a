#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace tovix::agents {

// The one writer of every agent configuration file and plug-in file Tovix
// keeps: installs, launch re-synchronisations, repairs and removals from any
// thread run one at a time through `exclusively`, so two of them never
// interleave their read-change-write of one file. Create one per program and
// hand it to every installer.
class SettingsFileWriter {
 public:
  static constexpr const char* kBackupSuffix = ".tovix-bak";
  // Larger configuration files are refused rather than read into memory.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

  SettingsFileWriter() = default;
  SettingsFileWriter(const SettingsFileWriter&) = delete;
  SettingsFileWriter& operator=(const SettingsFileWriter&) = delete;

  // Runs `work` on the calling thread while no other work of this writer
  // runs, and returns what it returns or throws what it throws. Work may
  // call `exclusively` again (an install inside a launch re-sync).
  template <class Work>
  std::invoke_result_t<Work> exclusively(Work&& work) {
    std::lock_guard lock(mutex_);
    return std::forward<Work>(work)();
  }

  // The whole content of `path`, following symbolic links; nothing when no
  // file is there. Throws std::system_error when it cannot be read.
  static std::optional<std::string> read(const std::filesystem::path& path);
  // The content of `path` as UTF-8 text, for probes that must not throw:
  // nothing when the file is missing, unreadable, too large or not UTF-8;
  // `error` tells why.
  static std::optional<std::string> readText(const std::filesystem::path& path, std::error_code& error);
  static std::optional<std::string> readText(const std::filesystem::path& path);

  // Replaces the content of `path` atomically (temporary file, fsync,
  // rename). A symbolic link is written through to its target; the file's
  // permission bits stay as they were (a new file gets 0644 less the
  // umask, or `newFileMode`). Missing folders are created. Throws
  // std::system_error.
  static void write(const std::filesystem::path& path, const std::string& content,
                    std::optional<unsigned> newFileMode = std::nullopt);
  // Like `write`, but the file is readable by its owner only (0600) from the
  // moment it is created, whatever mode an earlier file had: for secrets.
  static void writePrivate(const std::filesystem::path& path, const std::string& content);

  // Reads `path`, asks `change` for the new content (given the current one,
  // nothing when the file is missing) and writes it, all while holding the
  // writer. Nothing is written when `change` answers nothing or the same
  // bytes. A different, non-empty old content is first saved to the path
  // with kBackupSuffix appended; a failed backup does not stop the change.
  // Returns whether the file was written.
  bool update(const std::filesystem::path& path,
              const std::function<std::optional<std::string>(const std::optional<std::string>& current)>& change,
              std::optional<unsigned> newFileMode = std::nullopt);

  // Writes `content` (when it differs) with the backup rule of `update`;
  // the caller holds the writer through `exclusively` when it read first.
  static bool replace(const std::filesystem::path& path, const std::optional<std::string>& current,
                      const std::string& content, std::optional<unsigned> newFileMode = std::nullopt);

 private:
  std::recursive_mutex mutex_;
};

}  // namespace tovix::agents
