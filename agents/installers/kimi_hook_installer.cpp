#include "agents/installers/kimi_hook_installer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "agents/installers/kimi_install_error.h"
#include "platform/text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

KimiHookInstaller::KimiHookInstaller(InstallerSurroundings surroundings) : surroundings_(std::move(surroundings)) {}

const std::vector<std::string>& KimiHookInstaller::events() {
  static const std::vector<std::string> kEvents{
      "SessionStart", "TurnStarted", "UserPromptSubmit", "PreToolUse",  "PermissionRequest", "PermissionResult",
      "PostToolUse",  "PostToolUseFailure",              "PreCompact",  "PostCompact",       "Stop",
      "StopFailure",  "Interrupt",   "SessionEnd",       "SubagentStart", "SubagentStop",    "Notification",
      "SessionHeartbeat"};
  return kEvents;
}

fs::path KimiHookInstaller::settingsPath() const {
  return surroundings_.environmentFolder("KIMI_CODE_HOME").value_or(surroundings_.program.home() / ".kimi-code") /
         "config.toml";
}

std::string KimiHookInstaller::commandString() const {
  return surroundings_.program.commandString({"--source", kAgentId});
}

KimiHookTables KimiHookInstaller::tables() const {
  return KimiHookTables(surroundings_.program, commandString(), settingsPath().string());
}

std::optional<std::string> KimiHookInstaller::read() const {
  const fs::path path = settingsPath();
  try {
    auto text = SettingsFileWriter::read(path);
    if (!text || platform::isValidUtf8(*text)) return text;
  } catch (const std::system_error&) {
    // Reported below like text that is not UTF-8.
  }
  throw KimiInstallError(KimiInstallError::Kind::settingsUnreadable, path.string());
}

bool KimiHookInstaller::isRegistered() const {
  try {
    const auto managed = tables().managedEvents(read().value_or(""));
    return std::all_of(events().begin(), events().end(),
                       [&](const std::string& event) { return managed.contains(event); });
  } catch (const KimiInstallError&) {
    return false;
  }
}

void KimiHookInstaller::install() {
  surroundings_.writer.exclusively([&] {
    surroundings_.program.ensureBinaryExists();
    const auto current = read();
    SettingsFileWriter::replace(settingsPath(), current,
                                tables().installingManagedHooks(current.value_or(""), events()));
  });
  surroundings_.flags.setDisabled(kAgentId, false);
}

void KimiHookInstaller::uninstall() {
  surroundings_.writer.exclusively([&] {
    const auto current = read();
    if (current) SettingsFileWriter::replace(settingsPath(), current, tables().removingManagedHooks(*current));
  });
  surroundings_.flags.setDisabled(kAgentId, true);
}

HookCheck KimiHookInstaller::verify() const {
  HookCheck check{.id = "hooks_registered_kimi-code", .name = "Kimi Code connection", .canAutoFix = true};
  if (isRegistered()) {
    check.message = "Connected, all " + std::to_string(events().size()) + " events";
  } else {
    check.status = HookCheck::Status::error;
    check.message = "Not connected: nothing for Tovix in " + settingsPath().string() + ". Repair connects it.";
  }
  return check;
}

}  // namespace tovix::agents
