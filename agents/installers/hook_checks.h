#pragma once

#include <string>
#include <vector>

#include "agents/installers/hook_check.h"
#include "agents/installers/hook_installer.h"

namespace tovix::agents {

// The checks of the hook program and of the hook entries in the agents'
// JSON settings. They only read files and never throw.
class HookChecks {
 public:
  // A Claude Code account beyond the default one.
  struct ClaudeAccount {
    std::string id;
    std::string label;
    std::filesystem::path configDir;
  };

  HookChecks(const HookProgram& program, const HookInstaller& installer) : program_(program), installer_(installer) {}

  HookCheck checkBinaryInstalled() const;
  HookCheck checkBinaryUpToDate() const;
  HookCheck checkHooksRegistered(const HookAgentConfig& agent, const std::string& idSuffix,
                                 const std::string& nameSuffix) const;
  // The default account's check, then one per extra account in order.
  std::vector<HookCheck> verifyClaude(const std::vector<ClaudeAccount>& extraAccounts) const;

 private:
  const HookProgram& program_;
  const HookInstaller& installer_;
};

}  // namespace tovix::agents
