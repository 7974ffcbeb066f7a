#pragma once

#include <string>

namespace tovix::platform {

// Whether a link was handed to the desktop, and why not.
struct LinkLaunch {
  bool opened = false;
  // Empty when opened.
  std::string failure;
};

// Hands links to the desktop, which opens them in the user's browser or the
// application registered for their scheme.
class LinkLauncher {
 public:
  virtual ~LinkLauncher() = default;
  // Blocks while the desktop's opener runs: call it off the main thread.
  virtual LinkLaunch open(const std::string& link) const = 0;
};

}  // namespace tovix::platform
