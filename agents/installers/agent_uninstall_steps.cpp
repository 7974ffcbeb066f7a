#include "agents/installers/agent_uninstall_steps.h"

namespace tovix::agents {

std::vector<UninstallStep> hookUninstallSteps(std::shared_ptr<HookInstallers> installers,
                                              const std::vector<ClaudeAccountFolder>& extraAccounts) {
  auto removeHooks = [installers](HookAgentConfig agent) {
    return [installers, agent = std::move(agent)] { installers->hooks().removeHooks(agent); };
  };
  std::vector<UninstallStep> steps;
  steps.push_back({"claude-code", "Claude Code", removeHooks(installers->hooks().claude()), true});
  for (const auto& account : extraAccounts) {
    steps.push_back({"claude-code:" + account.id, "Claude Code (" + account.label + ")",
                     removeHooks(HookAgentConfig::claudeAccount(account.configDir)), true});
  }
  steps.push_back({"codex", "Codex", removeHooks(installers->hooks().codex()), true});
  steps.push_back({"cursor", "Cursor", removeHooks(installers->hooks().cursor()), true});
  steps.push_back({"kimi-code", "Kimi Code", [installers] { installers->kimi().uninstall(); }, true});
  steps.push_back({"grok-build", "Grok Build", [installers] { installers->grok().uninstall(); }, true});
  return steps;
}

}  // namespace tovix::agents
