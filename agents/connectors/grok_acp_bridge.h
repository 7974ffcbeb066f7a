#pragma once

#include <filesystem>
#include <optional>

#include "agents/installers/local_binary_resolver.h"

namespace tovix::agents {

// The bridge to Grok Build's agent protocol; so far only where the "grok"
// program is.
class GrokACPBridge {
 public:
  GrokACPBridge() = delete;

  // "grok" in ~/.grok/bin, ~/.local/bin, /opt/homebrew/bin and
  // /usr/local/bin first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> resolveExecutable(const LocalBinaryResolver& resolver);
};

}  // namespace tovix::agents
