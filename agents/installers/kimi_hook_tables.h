#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "agents/installers/hook_program.h"

namespace tovix::agents {

// Tovix's `[[hooks]]` tables in Kimi Code's config.toml, found, renewed and
// taken out as text: the user's tables and lines stay byte for byte. A
// hooks table that looks like Tovix's but whose command cannot be read
// stops every change with KimiInstallError::ambiguousManagedBlock.
class KimiHookTables {
 public:
  static constexpr const char* kComment = "# Tovix Desktop managed Kimi Code hook.";

  // A table from its header line to the next header line or the end.
  struct TableBlock {
    std::string name;
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  // `managedCommand` is the current command line; `configPath` is named in
  // errors.
  KimiHookTables(const HookProgram& program, std::string managedCommand, std::string configPath);

  std::set<std::string> managedEvents(std::string_view text) const;
  std::string removingManagedHooks(std::string_view text) const;
  // Our tables taken out, then one per event appended at the end.
  std::string installingManagedHooks(std::string_view text, const std::vector<std::string>& events) const;

  static std::vector<TableBlock> tableBlocks(std::string_view text);
  // The string value of `name = "..."` in one table's text.
  static std::optional<std::string> value(std::string_view name, std::string_view block);
  // One TOML basic ("...", JSON escapes) or literal ('...') string at the
  // start of `text`; what follows its closing quote is ignored.
  static std::optional<std::string> decodeTOMLString(std::string_view text);

 private:
  // The blocks of ours, in order; throws on an ambiguous one.
  std::vector<TableBlock> ownBlocks(std::string_view text) const;

  const HookProgram& program_;
  std::string managedCommand_;
  std::string configPath_;
};

}  // namespace tovix::agents
