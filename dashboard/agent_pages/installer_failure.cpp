#include "dashboard/agent_pages/installer_failure.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "agents/installers/grok_install_error.h"
#include "agents/installers/hermes_plugin_installer.h"
#include "agents/installers/hook_install_error.h"
#include "agents/installers/kimi_install_error.h"
#include "agents/installers/open_code_plugin_installer.h"
#include "agents/installers/safe_process_runner.h"
#include "focus/extension_error.h"

namespace tovix::agents {

namespace {

std::string typeName(const std::exception& failure) {
  if (dynamic_cast<const HookInstallError*>(&failure)) return "HookInstallError";
  if (dynamic_cast<const GrokInstallError*>(&failure)) return "GrokInstallError";
  if (dynamic_cast<const KimiInstallError*>(&failure)) return "KimiInstallError";
  if (dynamic_cast<const HermesPluginInstaller::InstallError*>(&failure)) return "HermesInstallError";
  if (dynamic_cast<const OpenCodePluginInstaller::InstallError*>(&failure)) return "OpenCodeInstallError";
  if (dynamic_cast<const focus::ExtensionError*>(&failure)) return "ExtensionError";
  if (dynamic_cast<const SafeProcessRunner::Failure*>(&failure)) return "Failure";
  // A filesystem error is a system error too: ask for the narrower one first.
  if (dynamic_cast<const std::filesystem::filesystem_error*>(&failure)) return "FileSystemError";
  if (dynamic_cast<const std::system_error*>(&failure)) return "SystemError";
  return "Error";
}

}  // namespace

std::optional<InstallerFailure> InstallerFailure::of(const std::function<void()>& operation) {
  try {
    operation();
    return std::nullopt;
  } catch (...) {
    return of(std::current_exception());
  }
}

InstallerFailure InstallerFailure::of(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return {error.what(), typeName(error)};
  } catch (...) {
    return {"unknown error", "Error"};
  }
}

}  // namespace tovix::agents
