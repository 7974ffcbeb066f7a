#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "agents/installers/hook_check.h"
#include "agents/installers/settings_file_writer.h"

namespace tovix::agents {

// ~/.tovix-desktop/http-api-token: the local API token and one line feed,
// readable by the owner only, through which the Hermes and OpenCode plugins
// authenticate to the local server.
class PluginTokenFile {
 public:
  // Answers the current API token, making one when there is none yet.
  using TokenSource = std::function<std::string()>;

  // Writes go through `writer`, which outlives this.
  PluginTokenFile(const std::filesystem::path& tovixHome, TokenSource token, SettingsFileWriter& writer);

  const std::filesystem::path& path() const { return path_; }

  // Creates the folder (0700) and writes the token through a file that is
  // 0600 from its creation. Throws std::system_error.
  void write() const;
  // The file, trimmed, holds exactly the current token.
  bool isWritten() const;

  // The doctor's line about this file: ok when written, else `unmet`.
  HookCheck check(std::string id, std::string name, HookCheck::Status unmet, bool canAutoFix) const;

  // The file's bytes, to put back with restore(); nothing when unreadable.
  std::optional<std::string> contents() const;
  // Writes `previous` back (0600), or removes the file when there was none.
  // Failures are ignored: this undoes a step that already failed.
  void restore(const std::optional<std::string>& previous) const;

 private:
  std::filesystem::path path_;
  TokenSource token_;
  SettingsFileWriter* writer_;
};

}  // namespace tovix::agents
