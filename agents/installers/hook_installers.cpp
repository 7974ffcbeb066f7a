#include "agents/installers/hook_installers.h"

#include <exception>
#include <functional>
#include <utility>

namespace tovix::agents {

const std::vector<std::string>& HookInstallers::agentIds() {
  static const std::vector<std::string> kIds{"claude-code", "codex-cli", "cursor", GrokHookInstaller::kAgentId,
                                             KimiHookInstaller::kAgentId};
  return kIds;
}

std::shared_ptr<HookInstallers> HookInstallers::create(Surroundings surroundings) {
  return std::shared_ptr<HookInstallers>(new HookInstallers(std::move(surroundings)));
}

HookInstallers::HookInstallers(Surroundings surroundings)
    : program_(surroundings.home, surroundings.programFolder),
      flags_(std::move(surroundings.disabledFlags), std::move(surroundings.storeFlag)),
      environment_(std::move(surroundings.environment)),
      hooks_(installerSurroundings()),
      grok_(installerSurroundings()),
      kimi_(installerSurroundings()),
      checks_(program_, hooks_) {}

InstallerSurroundings HookInstallers::installerSurroundings() {
  return {.program = program_, .environment = environment_, .flags = flags_, .writer = writer_};
}

HookInstallers::LaunchSync HookInstallers::syncLaunchHooks(
    const std::vector<std::filesystem::path>& extraAccountFolders) {
  return writer_.exclusively([&] {
    LaunchSync sync;
    const auto step = [&sync](AgentSource source, const std::function<bool()>& run) {
      try {
        sync.changed = run() || sync.changed;
      } catch (const std::exception& error) {
        sync.failures.push_back({source, error.what()});
      }
    };
    step(AgentSource::claudeCode, [&] { return hooks_.syncLaunchHooks(extraAccountFolders); });
    step(AgentSource::kimiCode, [&] {
      if (flags_.isDisabled(KimiHookInstaller::kAgentId) || !kimi_.isRegistered()) return false;
      kimi_.install();
      return true;
    });
    step(AgentSource::grokBuild, [&] {
      if (flags_.isDisabled(GrokHookInstaller::kAgentId) || !grok_.isRegistered()) return false;
      grok_.install();
      return true;
    });
    return sync;
  });
}

}  // namespace tovix::agents
