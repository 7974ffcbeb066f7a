#include "agents/connectors/grok_acp_bridge.h"

namespace tovix::agents {

std::optional<std::filesystem::path> GrokACPBridge::resolveExecutable(const LocalBinaryResolver& resolver) {
  const auto& home = resolver.home();
  return resolver.resolve(
      "grok", {home / ".grok/bin/grok", home / ".local/bin/grok", "/opt/homebrew/bin/grok", "/usr/local/bin/grok"});
}

}  // namespace tovix::agents
