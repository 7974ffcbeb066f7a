#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "agents/installers/hook_agent_config.h"
#include "agents/installers/hook_settings_editor.h"
#include "agents/installers/installer_surroundings.h"

namespace tovix::agents {

// Connects Claude Code (every account), Codex and Cursor through hook
// entries in their JSON settings files. Every change runs through the
// surroundings' writer, so installs, launch re-syncs and removals from any
// thread never interleave. Blocking file work: call it off the main thread.
class HookInstaller {
 public:
  using Json = HookSettingsEditor::Json;

  explicit HookInstaller(InstallerSurroundings surroundings);

  // CODEX_HOME when set and not empty, else ~/.codex.
  std::filesystem::path codexHome() const;
  HookAgentConfig claude() const { return HookAgentConfig::claude(surroundings_.program.home()); }
  HookAgentConfig codex() const { return HookAgentConfig::codex(codexHome()); }
  HookAgentConfig cursor() const { return HookAgentConfig::cursor(surroundings_.program.home()); }
  const HookSettingsEditor& editor() const { return editor_; }

  bool isExplicitlyDisabled(const HookAgentConfig& agent) const;

  // An empty object for a missing or empty file. Throws
  // HookInstallError::settingsUnreadable for content that is not a JSON
  // object, std::system_error when the file cannot be read.
  Json readSettings(const std::filesystem::path& settingsPath) const;
  // The "hooks" object; nothing when the file is missing, unreadable, not a
  // JSON object or has none. Never throws.
  std::optional<Json> readHooksMap(const std::filesystem::path& settingsPath) const;
  // Some event of the agent runs the current hook program.
  bool isRegistered(const HookAgentConfig& agent) const;

  // Clears the agent's hooks-disabled flag, then installs its hooks.
  void install(const HookAgentConfig& agent);
  // Installs the program and the agent's entries; flags stay as they are.
  void installHooks(const HookAgentConfig& agent);
  // The entries of the Claude Code account configured in `configDir`.
  void installClaude(const std::filesystem::path& configDir) {
    installHooks(HookAgentConfig::claudeAccount(configDir));
  }
  // Takes out Tovix's entries, then sets the agent's hooks-disabled flag.
  void uninstall(const HookAgentConfig& agent);
  // Takes out Tovix's entries only. A missing file has none; a file that
  // cannot be read or parsed throws, so nobody reports the hooks gone
  // while they still run.
  void removeHooks(const HookAgentConfig& agent);

  // At launch: Claude Code unless the user took it out, Codex and Cursor
  // while their hooks are there, and every extra Claude Code account in
  // `extraAccountFolders`. Stops at the first failure and throws it;
  // answers whether anything was (re)installed.
  bool syncLaunchHooks(const std::vector<std::filesystem::path>& extraAccountFolders);

 private:
  Json parsedSettings(const std::optional<std::string>& content, const std::filesystem::path& path) const;

  InstallerSurroundings surroundings_;
  HookSettingsEditor editor_;
};

}  // namespace tovix::agents
