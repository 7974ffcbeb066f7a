#pragma once

#include <memory>
#include <vector>

#include "agents/installers/agent_uninstall_steps.h"
#include "agents/installers/uninstaller.h"
#include "store/agent_plugin_installers.h"
#include "focus/extension_installer.h"
#include "platform/paths.h"
#include "platform/secret_store.h"

namespace tovix::store {

// What this program's uninstaller takes Tovix out of.
struct AppUninstallerParts {
  std::shared_ptr<agents::HookInstallers> hookInstallers;
  std::shared_ptr<AgentPluginInstallers> pluginInstallers;
  focus::ExtensionInstaller extensionInstaller;
  // Read once, when the uninstaller is made.
  std::vector<agents::ClaudeAccountFolder> extraClaudeAccounts;
  const platform::Paths& paths;
  platform::SecretStore& secrets;
  agents::Uninstaller::LogLine log;
};

// The agents' hooks, the OpenCode and Hermes plug-ins, the editor extension
// (whose removal never fails) and the motion step, which has nothing to take
// out here; then ~/.tovix-desktop, the XDG config, data and cache folders, the
// desktop entry and the program's secrets.
agents::Uninstaller makeAppUninstaller(AppUninstallerParts parts);

}  // namespace tovix::store
