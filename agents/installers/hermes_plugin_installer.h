#pragma once

#include <filesystem>
#include <optional>

#include "agents/installers/local_binary_resolver.h"

namespace tovix::agents {

// Hermes's plug-in of ours; so far only where the Hermes program is.
class HermesPluginInstaller {
 public:
  HermesPluginInstaller() = delete;

  // "hermes" among /opt/homebrew/bin, /usr/local/bin and ~/.local/bin
  // first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> hermesExecutableURL(const LocalBinaryResolver& resolver);
};

}  // namespace tovix::agents
