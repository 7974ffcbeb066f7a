#include "agents/installers/kimi_install_error.h"

namespace tovix::agents {

KimiInstallError::KimiInstallError(Kind kind, const std::string& path)
    : std::runtime_error((kind == Kind::settingsUnreadable ? "Could not read " : "Found an ambiguous Tovix hook in ") +
                         path + ". Tovix left the Kimi Code configuration unchanged."),
      kind_(kind) {}

}  // namespace tovix::agents
