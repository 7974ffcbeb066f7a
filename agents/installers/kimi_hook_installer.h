#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "agents/installers/hook_check.h"
#include "agents/installers/installer_surroundings.h"
#include "agents/installers/kimi_hook_tables.h"

namespace tovix::agents {

// Connects Kimi Code through one managed `[[hooks]]` table per event in its
// config.toml. Blocking file work through the surroundings' writer.
class KimiHookInstaller {
 public:
  static constexpr const char* kAgentId = "kimi-code";

  explicit KimiHookInstaller(InstallerSurroundings surroundings);

  static const std::vector<std::string>& events();

  // <KIMI_CODE_HOME trimmed, when not empty, else ~/.kimi-code>/config.toml.
  std::filesystem::path settingsPath() const;
  std::string commandString() const;
  KimiHookTables tables() const;

  // Every event has a table of ours.
  bool isRegistered() const;
  // Installs the hook program, renews our tables at the end of the file and
  // clears the disconnected flag. Throws KimiInstallError or file errors.
  void install();
  // Takes our tables out (a missing file has none) and sets the
  // disconnected flag.
  void uninstall();
  HookCheck verify() const;

 private:
  // The configuration text; empty for a missing file. Throws
  // KimiInstallError::settingsUnreadable.
  std::optional<std::string> read() const;

  InstallerSurroundings surroundings_;
};

}  // namespace tovix::agents
