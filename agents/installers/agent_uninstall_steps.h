#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/installers/hook_installers.h"
#include "agents/installers/uninstaller.h"

namespace tovix::agents {

// An extra Claude Code account, as the uninstaller names it.
struct ClaudeAccountFolder {
  std::string id;
  std::string label;
  std::filesystem::path configDir;
};

// The hook steps in uninstall order: Claude Code, each extra account in the
// given order, Codex, Cursor, Kimi Code, Grok Build. Claude Code, Codex and
// Cursor lose their entries without their hooks-disabled flags being set.
// The steps keep `installers` alive.
std::vector<UninstallStep> hookUninstallSteps(std::shared_ptr<HookInstallers> installers,
                                              const std::vector<ClaudeAccountFolder>& extraAccounts);

}  // namespace tovix::agents
