#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tovix::agents {

// How one agent that keeps its hooks in a JSON settings file is hooked up.
struct HookAgentConfig {
  // Nested: each event lists groups {"matcher", "hooks": [hook, ...]};
  // direct: each event lists the hook objects themselves.
  enum class Schema { nestedCommandHooks, directCommandHooks };

  std::string id;
  std::string displayName;
  std::filesystem::path settingsPath;
  std::vector<std::string> events;
  // Events Tovix hooked in earlier versions: its own entries there are taken
  // out whenever the agent's hooks are written, the user's stay.
  std::vector<std::string> retiredEvents;
  std::set<std::string> blockingEvents;
  std::vector<std::string> extraArgs;
  bool supportsAsyncFlag = false;
  Schema schema = Schema::nestedCommandHooks;

  // Claude Code with ~/.claude/settings.json.
  static HookAgentConfig claude(const std::filesystem::path& home);
  // Claude Code for the account whose configuration folder is `configDir`.
  static HookAgentConfig claudeAccount(const std::filesystem::path& configDir);
  // Codex with <codexHome>/hooks.json.
  static HookAgentConfig codex(const std::filesystem::path& codexHome);
  // Cursor with ~/.cursor/hooks.json.
  static HookAgentConfig cursor(const std::filesystem::path& home);
};

}  // namespace tovix::agents
