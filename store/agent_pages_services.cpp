#include "store/agent_pages_services.h"

namespace tovix::store {

AgentPagesServices::AgentPagesServices(const Dependencies& deps)
    : hooks_(deps.hookInstallers, deps.analytics, deps.store),
      plugins_({.openCode = std::shared_ptr<const agents::OpenCodePluginInstaller>(
                    deps.pluginInstallers, &deps.pluginInstallers->openCode()),
                .hermes = std::shared_ptr<const agents::HermesPluginInstaller>(deps.pluginInstallers,
                                                                               &deps.pluginInstallers->hermes()),
                .analytics = deps.analytics,
                .store = deps.store,
                .hookDiagnostics = deps.hookDiagnostics,
                .clipboard = deps.clipboard,
                .main = deps.main,
                .background = deps.background,
                .clock = deps.clock}),
      ideExtension_(deps.analytics, deps.main),
      claudeAccounts_(agents::ClaudeAccountsController::create({.registry = deps.claudeAccounts,
                                                                .hooks = deps.hookInstallers->hooks(),
                                                                .analytics = deps.analytics,
                                                                .home = deps.home,
                                                                .chooseFolder = deps.chooseFolder})) {}

}  // namespace tovix::store
