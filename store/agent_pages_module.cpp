#include "store/agent_pages_module.h"

#include "platform/paths.h"

namespace tovix::store {

AgentPagesModule::AgentPagesModule(const Dependencies& dependencies)
    : focus_(dependencies.focus),
      intake_(dependencies.intake),
      doctor_(dependencies.doctor),
      services_(AgentPagesServices::Dependencies{.store = *this,
                                                 .hookInstallers = intake_.hookInstallers(),
                                                 .pluginInstallers = intake_.pluginInstallers(),
                                                 .claudeAccounts = dependencies.sessions.claudeAccounts(),
                                                 .analytics = dependencies.diagnostics.analytics(),
                                                 .hookDiagnostics = dependencies.diagnostics.hookDiagnostics(),
                                                 .clipboard = dependencies.surroundings.clipboard,
                                                 .main = dependencies.surroundings.main,
                                                 .background = dependencies.surroundings.background,
                                                 .clock = dependencies.surroundings.clock,
                                                 .home = dependencies.surroundings.paths.home(),
                                                 .chooseFolder = dependencies.surroundings.chooseFolder}) {}

}  // namespace tovix::store
