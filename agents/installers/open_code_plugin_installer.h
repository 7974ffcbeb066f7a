#pragma once

#include <filesystem>
#include <optional>

#include "agents/installers/local_binary_resolver.h"

namespace tovix::agents {

// OpenCode's plug-in of ours; so far only where the OpenCode program is.
class OpenCodePluginInstaller {
 public:
  OpenCodePluginInstaller() = delete;

  // "opencode" in ~/.opencode/bin, ~/.local/bin, /opt/homebrew/bin and
  // /usr/local/bin first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> executableURL(const LocalBinaryResolver& resolver);
};

}  // namespace tovix::agents
