#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace tovix::agents {

// Why an installer call failed: the message shown to the user, and the
// stable name of the failure's type that analytics reports as "error_type"
// ("HookInstallError", "GrokInstallError", "KimiInstallError",
// "HermesInstallError", "OpenCodeInstallError", "ExtensionError", "Failure"
// for a program that could not be run, "FileSystemError", "SystemError",
// else "Error").
struct InstallerFailure {
  std::string message;
  std::string type;

  // Runs `operation`; what it threw, if anything.
  static std::optional<InstallerFailure> of(const std::function<void()>& operation);
  // What `failure`, a caught exception, was.
  static InstallerFailure of(std::exception_ptr failure);
};

}  // namespace tovix::agents
