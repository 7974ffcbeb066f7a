#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "agents/installers/hermes_plugin_installer.h"
#include "agents/installers/hook_installers.h"
#include "agents/installers/open_code_plugin_installer.h"
#include "agents/installers/plugin_token_file.h"
#include "agents/installers/tool_version_probe.h"
#include "platform/paths.h"
#include "platform/process_runner.h"

namespace tovix::store {

// The program's one Hermes and one OpenCode plug-in installer, sharing one
// token file and the hook installers' serial writer, and its tool version
// probe. Held by shared pointer so work on background threads keeps it, and
// the writer, alive.
class AgentPluginInstallers {
 public:
  struct Surroundings {
    std::filesystem::path home;
    // ~/.tovix-desktop, where the plug-ins' token file lives.
    std::filesystem::path tovixHome;
    // The folder of the running program: the plug-ins ship there, and
    // nowhere else is looked at.
    std::filesystem::path programFolder;
    platform::Paths::EnvironmentLookup environment;
    const platform::ProcessRunner& processes;
    std::shared_ptr<agents::HookInstallers> hookInstallers;
    agents::PluginTokenFile::TokenSource apiToken;
    agents::OpenCodePluginInstaller::DisabledFlagWriter recordOpenCodeDisabled;
  };

  static std::shared_ptr<AgentPluginInstallers> create(Surroundings surroundings);

  // Finds the agents' programs: PATH and the home folder's usual places.
  const agents::LocalBinaryResolver& resolver() const { return resolver_; }
  agents::HermesPluginInstaller& hermes() { return hermes_; }
  agents::OpenCodePluginInstaller& openCode() { return openCode_; }
  const agents::PluginTokenFile& tokenFile() const { return tokenFile_; }
  // Writes the token file whether or not a plug-in is installed, so a
  // plug-in set up outside the program can authenticate too. Blocking file
  // work; a failure is logged.
  void refreshTokenFile() const;
  const agents::ToolVersionProbe& toolVersions() const { return toolVersions_; }

 private:
  AgentPluginInstallers(Surroundings surroundings, agents::LocalBinaryResolver resolver);

  std::shared_ptr<agents::HookInstallers> hookInstallers_;
  agents::LocalBinaryResolver resolver_;
  agents::PluginTokenFile tokenFile_;
  agents::HermesPluginInstaller hermes_;
  agents::OpenCodePluginInstaller openCode_;
  agents::ToolVersionProbe toolVersions_;
};

}  // namespace tovix::store
