#include "store/agent_pages_module.h"

#include "platform/paths.h"

namespace tovix::store {

AgentPagesModule::AgentPagesModule(const Dependencies& dependencies)
    : ideExtensions_(dependencies.ideExtensions),
      server_(dependencies.server),
      hookHealth_(dependencies.hookHealth),
      appHealth_(dependencies.appHealth),
      services_(AgentPagesServices::Dependencies{.store = *this,
                                                 .hookInstallers = dependencies.hookInstallers,
                                                 .pluginInstallers = dependencies.pluginInstallers,
                                                 .claudeAccounts = dependencies.claudeAccounts,
                                                 .analytics = dependencies.analytics,
                                                 .hookDiagnostics = dependencies.hookDiagnostics,
                                                 .clipboard = dependencies.surroundings.clipboard,
                                                 .main = dependencies.surroundings.main,
                                                 .background = dependencies.surroundings.background,
                                                 .clock = dependencies.surroundings.clock,
                                                 .home = dependencies.surroundings.paths.home(),
                                                 .chooseFolder = dependencies.surroundings.chooseFolder}) {}

}  // namespace tovix::store
