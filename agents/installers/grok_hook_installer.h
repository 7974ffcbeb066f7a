#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "agents/installers/installer_surroundings.h"

namespace tovix::agents {

// Connects Grok Build: a hooks file of Tovix's own in its home folder, and
// leader mode in its config.toml so the overlay can answer it. Never edits
// a hooks file it did not write, never overrides `use_leader = false`.
// Blocking file work through the surroundings' writer.
class GrokHookInstaller {
 public:
  static constexpr const char* kAgentId = "grok-build";

  explicit GrokHookInstaller(InstallerSurroundings surroundings);

  static const std::vector<std::string>& events();

  // GROK_HOME trimmed, when not empty; else ~/.grok.
  std::filesystem::path grokHome() const;
  std::filesystem::path hooksFilePath() const { return grokHome() / "hooks" / "tovix-desktop.json"; }
  std::filesystem::path configPath() const { return grokHome() / "config.toml"; }
  std::string commandString() const;

  // The hooks file runs our command for every event.
  bool isRegistered() const;
  bool isLeaderEnabled() const;

  // Installs the hook program, writes the hooks file (refusing a file that
  // is not fully ours with GrokInstallError::occupiedHookPath), turns on
  // leader mode, and clears the disconnected flag.
  void install();
  // Removes the hooks file when it is ours and sets the disconnected flag;
  // config.toml keeps leader mode.
  void uninstall();

  // The hooks file's content.
  std::string managedHookData() const;
  // Throws GrokInstallError::configUnreadable for a config.toml that is not
  // UTF-8 text, leaderExplicitlyDisabled for `use_leader = false`.
  void enableLeaderMode();

 private:
  bool isOurs(const std::string& command) const;

  InstallerSurroundings surroundings_;
};

}  // namespace tovix::agents
