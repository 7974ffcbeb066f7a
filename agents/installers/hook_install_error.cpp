#include "agents/installers/hook_install_error.h"

namespace tovix::agents {

HookInstallError HookInstallError::settingsUnreadable(const std::string& path) {
  return {Kind::settingsUnreadable, "Could not read " + path +
                                        " - it exists but is not valid JSON. Not modifying it to avoid overwriting "
                                        "your settings."};
}

HookInstallError HookInstallError::bundledBinaryNotFound() {
  return {Kind::bundledBinaryNotFound, "hook-sender binary not found in app bundle (packaging error)"};
}

}  // namespace tovix::agents
