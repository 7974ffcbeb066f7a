#pragma once

#include <exception>
#include <string>

namespace tovix::agents {

// The stable name of an installer failure's type, as analytics reports it in
// "error_type": "HookInstallError", "GrokInstallError", "KimiInstallError",
// "HermesInstallError", "OpenCodeInstallError", "FileSystemError",
// "SystemError", else "Error".
std::string installerFailureType(const std::exception& failure);

}  // namespace tovix::agents
