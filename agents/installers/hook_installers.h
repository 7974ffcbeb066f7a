#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agents/agent_source.h"
#include "agents/installers/grok_hook_installer.h"
#include "agents/installers/hook_checks.h"
#include "agents/installers/hook_disabled_flags.h"
#include "agents/installers/hook_installer.h"
#include "agents/installers/hook_program.h"
#include "agents/installers/kimi_hook_installer.h"
#include "agents/installers/settings_file_writer.h"

namespace tovix::agents {

// The program's one set of hook installers, sharing one hook program, one
// set of disabled flags and one serial writer. Held by shared pointer so
// work on background threads keeps it alive.
class HookInstallers {
 public:
  struct Surroundings {
    std::filesystem::path home;
    // The folder of the running program, where the hook program ships.
    std::filesystem::path programFolder;
    platform::Paths::EnvironmentLookup environment;
    // The stored "integration.<id>.hooksDisabled" values, by key.
    std::map<std::string, bool> disabledFlags;
    // Persists a changed flag; called on the installer's thread.
    HookDisabledFlags::Store storeFlag;
  };

  // The ids whose hooks-disabled flags these installers keep.
  static const std::vector<std::string>& agentIds();

  static std::shared_ptr<HookInstallers> create(Surroundings surroundings);

  const HookProgram& program() const { return program_; }
  HookDisabledFlags& flags() { return flags_; }
  SettingsFileWriter& writer() { return writer_; }
  HookInstaller& hooks() { return hooks_; }
  GrokHookInstaller& grok() { return grok_; }
  KimiHookInstaller& kimi() { return kimi_; }
  const HookChecks& checks() const { return checks_; }

  // One launch step that failed: the agent it concerns and what went wrong.
  struct LaunchSyncFailure {
    AgentSource source;
    std::string message;
    bool operator==(const LaunchSyncFailure&) const = default;
  };
  struct LaunchSync {
    // Anything was (re)installed.
    bool changed = false;
    std::vector<LaunchSyncFailure> failures;
  };

  // The launch re-sync: Claude Code, Codex, Cursor and the extra Claude Code
  // accounts as HookInstaller::syncLaunchHooks does (failures count as Claude
  // Code's), then Kimi Code and Grok Build while their hooks are in place and
  // the user did not take them out. Every step runs, also after one failed;
  // the failures come back in step order. Everything runs through the one
  // writer, so concurrent calls take turns.
  LaunchSync syncLaunchHooks(const std::vector<std::filesystem::path>& extraAccountFolders);

 private:
  explicit HookInstallers(Surroundings surroundings);
  InstallerSurroundings installerSurroundings();

  HookProgram program_;
  HookDisabledFlags flags_;
  SettingsFileWriter writer_;
  platform::Paths::EnvironmentLookup environment_;
  HookInstaller hooks_;
  GrokHookInstaller grok_;
  KimiHookInstaller kimi_;
  HookChecks checks_;
};

}  // namespace tovix::agents
