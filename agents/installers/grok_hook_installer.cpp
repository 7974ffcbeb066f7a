#include "agents/installers/grok_hook_installer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "agents/installers/grok_install_error.h"
#include "agents/installers/grok_leader_config.h"
#include "platform/json_text.h"
#include "platform/text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

GrokHookInstaller::GrokHookInstaller(InstallerSurroundings surroundings) : surroundings_(std::move(surroundings)) {}

const std::vector<std::string>& GrokHookInstaller::events() {
  static const std::vector<std::string> kEvents{
      "SessionStart",  "UserPromptSubmit", "PreToolUse",  "PostToolUse",   "PostToolUseFailure",
      "PermissionDenied", "Stop",          "StopFailure", "StopCancelled", "Notification",
      "SubagentStart", "SubagentStop",     "PreCompact",  "PostCompact",   "SessionEnd"};
  return kEvents;
}

fs::path GrokHookInstaller::grokHome() const {
  return surroundings_.environmentFolder("GROK_HOME").value_or(surroundings_.program.home() / ".grok");
}

std::string GrokHookInstaller::commandString() const {
  return surroundings_.program.commandString({"--source", kAgentId});
}

bool GrokHookInstaller::isOurs(const std::string& command) const {
  return surroundings_.program.isOwnedCommand(command, commandString(), kAgentId);
}

bool GrokHookInstaller::isRegistered() const {
  std::optional<std::string> content;
  try {
    content = SettingsFileWriter::read(hooksFilePath());
  } catch (const std::system_error&) {
    return false;
  }
  const auto file = content ? platform::parseJson(*content) : std::nullopt;
  if (!file || !file->is_object() || !file->contains("hooks") || !(*file)["hooks"].is_object()) return false;
  const auto& hooks = (*file)["hooks"];
  const auto carriesOurs = [this](const nlohmann::json& group) {
    if (!group.is_object() || !group.contains("hooks") || !group["hooks"].is_array()) return false;
    return std::any_of(group["hooks"].begin(), group["hooks"].end(), [this](const nlohmann::json& entry) {
      return entry.is_object() && entry.contains("command") && entry["command"].is_string() &&
             isOurs(entry["command"].get<std::string>());
    });
  };
  return std::all_of(events().begin(), events().end(), [&](const std::string& event) {
    if (!hooks.contains(event) || !hooks[event].is_array()) return false;
    const auto& groups = hooks[event];
    return std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g.is_object(); }) &&
           std::any_of(groups.begin(), groups.end(), carriesOurs);
  });
}

bool GrokHookInstaller::isLeaderEnabled() const {
  try {
    const auto text = SettingsFileWriter::read(configPath());
    return text && GrokLeaderConfig::leaderSetting(*text) == true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::string GrokHookInstaller::managedHookData() const {
  nlohmann::json hooks = nlohmann::json::object();
  const nlohmann::json entry = {{"type", "command"}, {"command", commandString()}, {"timeout", 5}};
  for (const auto& event : events()) hooks[event] = {{{"hooks", {entry}}}};
  return nlohmann::json({{"hooks", hooks}}).dump(2) + "\n";
}

void GrokHookInstaller::install() {
  surroundings_.writer.exclusively([&] {
    surroundings_.program.ensureBinaryExists();
    std::error_code error;
    if (fs::exists(fs::symlink_status(hooksFilePath(), error)) && !isRegistered())
      throw GrokInstallError(GrokInstallError::Kind::occupiedHookPath, hooksFilePath().string());
    SettingsFileWriter::write(hooksFilePath(), managedHookData());
    enableLeaderMode();
  });
  surroundings_.flags.setDisabled(kAgentId, false);
}

void GrokHookInstaller::enableLeaderMode() {
  const fs::path path = configPath();
  surroundings_.writer.exclusively([&] {
    std::optional<std::string> current;
    try {
      current = SettingsFileWriter::read(path);
    } catch (const std::system_error&) {
      throw GrokInstallError(GrokInstallError::Kind::configUnreadable, path.string());
    }
    if (current && !platform::isValidUtf8(*current))
      throw GrokInstallError(GrokInstallError::Kind::configUnreadable, path.string());
    const std::string enabled = GrokLeaderConfig::enablingLeaderMode(current.value_or(""), path.string());
    SettingsFileWriter::replace(path, current, enabled);
  });
}

void GrokHookInstaller::uninstall() {
  surroundings_.writer.exclusively([&] {
    if (!isRegistered()) return;
    std::error_code error;
    fs::remove(hooksFilePath(), error);
    if (error) throw std::system_error(error, "Could not remove " + hooksFilePath().string());
  });
  surroundings_.flags.setDisabled(kAgentId, true);
}

}  // namespace tovix::agents
