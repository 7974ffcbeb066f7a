#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tovix::agents {

// Grok Build's leader mode, `use_leader` in the `[cli]` table of its
// config.toml, read and turned on line by line so the rest of the file
// stays as the user wrote it.
class GrokLeaderConfig {
 public:
  GrokLeaderConfig() = delete;

  static constexpr const char* kComment = "# Tovix Desktop enables direct overlay answers.";

  // From the start of the table's header line to behind its line end.
  static std::optional<std::pair<std::size_t, std::size_t>> tableHeaderRange(std::string_view name,
                                                                             std::string_view text);
  // The lines after the header up to the next table header.
  static std::optional<std::string_view> tableBody(std::string_view name, std::string_view text);
  // The first `use_leader = true|false` of `[cli]`; nothing without one.
  static std::optional<bool> leaderSetting(std::string_view text);
  // The text with leader mode on: the comment and "use_leader = true" right
  // under `[cli]`, or a new `[cli]` table at the end. Throws
  // GrokInstallError::leaderExplicitlyDisabled (naming `configPath`) when
  // the user set it to false.
  static std::string enablingLeaderMode(std::string_view text, const std::string& configPath);
};

}  // namespace tovix::agents
