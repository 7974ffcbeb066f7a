#include "agents/installers/hook_installers.h"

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

bool HookInstallers::syncLaunchHooks(const std::vector<std::filesystem::path>& extraAccountFolders) {
  return writer_.exclusively([&] {
    bool ran = hooks_.syncLaunchHooks(extraAccountFolders);
    if (!flags_.isDisabled(GrokHookInstaller::kAgentId) && grok_.isRegistered()) {
      grok_.install();
      ran = true;
    }
    if (!flags_.isDisabled(KimiHookInstaller::kAgentId) && kimi_.isRegistered()) {
      kimi_.install();
      ran = true;
    }
    return ran;
  });
}

}  // namespace tovix::agents
