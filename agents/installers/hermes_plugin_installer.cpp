#include "agents/installers/hermes_plugin_installer.h"

namespace tovix::agents {

std::optional<std::filesystem::path> HermesPluginInstaller::hermesExecutableURL(const LocalBinaryResolver& resolver) {
  return resolver.resolve("hermes",
                          {"/opt/homebrew/bin/hermes", "/usr/local/bin/hermes", resolver.home() / ".local/bin/hermes"});
}

}  // namespace tovix::agents
