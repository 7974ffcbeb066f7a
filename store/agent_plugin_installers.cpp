#include "store/agent_plugin_installers.h"

#include <utility>

#include "platform/log.h"

namespace tovix::store {

std::shared_ptr<AgentPluginInstallers> AgentPluginInstallers::create(Surroundings surroundings) {
  agents::LocalBinaryResolver resolver(surroundings.environment("PATH"), surroundings.home);
  return std::shared_ptr<AgentPluginInstallers>(
      new AgentPluginInstallers(std::move(surroundings), std::move(resolver)));
}

AgentPluginInstallers::AgentPluginInstallers(Surroundings surroundings, agents::LocalBinaryResolver resolver)
    : hookInstallers_(std::move(surroundings.hookInstallers)),
      resolver_(std::move(resolver)),
      tokenFile_(surroundings.tovixHome, std::move(surroundings.apiToken), hookInstallers_->writer()),
      hermes_(surroundings.home, resolver_, surroundings.processes, tokenFile_, {surroundings.programFolder},
              hookInstallers_->writer()),
      openCode_(resolver_, surroundings.environment, tokenFile_, {surroundings.programFolder},
                hookInstallers_->writer(), std::move(surroundings.recordOpenCodeDisabled)),
      toolVersions_(resolver_, surroundings.processes) {}

void AgentPluginInstallers::refreshTokenFile() const {
  try {
    tokenFile_.write();
  } catch (const std::exception& error) {
    platform::logLine("tovix-desktop", std::string("The plug-ins' token file was not written: ") + error.what());
  }
}

}  // namespace tovix::store
