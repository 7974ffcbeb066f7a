#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "agents/installers/hook_check.h"
#include "doctor/integration.h"

namespace tovix::doctor {

// What the doctor uses of the agent installers, as a bundle of functions the
// composition root fills from agents/installers. A function left empty
// contributes nothing: no rows, no repair step. Every function may block on
// files or child processes, so the doctor calls them off the main thread;
// the install functions throw std::exception on failure, whose what() the
// user sees.
struct DoctorInstallers {
  // The hook program's rows "binary_installed" and "binary_current".
  std::function<std::vector<agents::HookCheck>()> hookProgramChecks;
  // The installers' verification rows of one integration: Claude Code (every
  // account), Codex, Cursor, Kimi Code, Hermes, OpenCode. Grok Build has the
  // doctor's own row, made from `grokConnected`.
  std::function<std::vector<agents::HookCheck>(Integration)> verify;
  // Grok Build's hook file carries our command for every event and its leader
  // mode is on.
  std::function<bool()> grokConnected;

  // Copies the shipped hook program into place when missing or older.
  std::function<void()> ensureHookProgram;
  // Installs the integration's hook entries or plug-in (Claude Code: the
  // default account) and clears its disconnected flag where it has one.
  std::function<void(Integration)> reinstall;
  // The extra Claude Code accounts' configuration folders, in the user's
  // order, and the installation of the hooks into one of them.
  std::function<std::vector<std::filesystem::path>()> claudeExtraConfigFolders;
  std::function<void(const std::filesystem::path&)> installClaudeAccount;
  // Whether the Hermes program is found, and whether our plug-in is installed
  // or enabled in it: a Hermes user who never had the plug-in is left alone.
  std::function<bool()> hermesFound;
  std::function<bool()> hermesPluginInUse;
  std::function<bool()> openCodeFound;
};

}  // namespace tovix::doctor
