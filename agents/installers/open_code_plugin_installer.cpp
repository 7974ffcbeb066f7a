#include "agents/installers/open_code_plugin_installer.h"

namespace tovix::agents {

std::optional<std::filesystem::path> OpenCodePluginInstaller::executableURL(const LocalBinaryResolver& resolver) {
  const auto& home = resolver.home();
  return resolver.resolve("opencode", {home / ".opencode/bin/opencode", home / ".local/bin/opencode",
                                       "/opt/homebrew/bin/opencode", "/usr/local/bin/opencode"});
}

}  // namespace tovix::agents
