#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovix::doctor {

// The files under the home folder that the debug report reads. Each read
// blocks briefly; a file that cannot be read gives the empty fallback.
class ReportSources {
 public:
  static constexpr std::size_t kClaudeHookLogLimit = 50;
  static constexpr std::size_t kMaxLogBytes = 8 * 1024 * 1024;

  // `home` holds ~/.claude; `tovixHome` is ~/.tovix-desktop.
  ReportSources(std::filesystem::path home, std::filesystem::path tovixHome);

  // The last 50 lines mentioning "hook" (any letter case) of the current
  // Claude Code debug log: ~/.claude/debug/latest's destination, else the
  // newest ".txt" file there.
  std::vector<std::string> recentClaudeHookLogs() const;
  // The last `limit` non-blank lines of the hook program's log, trimmed.
  std::vector<std::string> recentHookSenderLogs(std::size_t limit) const;
  // The value under "hooks" in ~/.claude/settings.json; none when the file
  // cannot be read, does not parse, or has no such key.
  std::optional<nlohmann::json> hooksConfig() const;
  // The byte count of ~/.claude/settings.json; none when unreadable.
  std::optional<std::size_t> settingsSize() const;
  bool settingsLocalExists() const;
  // The hook program's token, to be kept out of the report; empty when unreadable.
  std::string hookToken() const;

 private:
  std::optional<std::string> readSettings() const;
  std::optional<std::filesystem::path> currentClaudeDebugLog() const;

  std::filesystem::path claudeFolder_;
  std::filesystem::path tovixHome_;
};

}  // namespace tovix::doctor
