#include "agents/installers/hook_installer.h"

#include <utility>

#include "agents/installers/hook_install_error.h"
#include "platform/json_text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

HookInstaller::HookInstaller(InstallerSurroundings surroundings)
    : surroundings_(std::move(surroundings)), editor_(surroundings_.program) {}

fs::path HookInstaller::codexHome() const {
  const auto value = surroundings_.environment("CODEX_HOME");
  if (value && !value->empty()) return *value;
  return surroundings_.program.home() / ".codex";
}

bool HookInstaller::isExplicitlyDisabled(const HookAgentConfig& agent) const {
  return surroundings_.flags.isDisabled(agent.id);
}

HookInstaller::Json HookInstaller::parsedSettings(const std::optional<std::string>& content,
                                                  const fs::path& path) const {
  if (!content || content->empty()) return Json::object();
  auto settings = platform::parseOrderedJson(*content);
  if (!settings || !settings->is_object()) throw HookInstallError::settingsUnreadable(path.string());
  return std::move(*settings);
}

HookInstaller::Json HookInstaller::readSettings(const fs::path& settingsPath) const {
  return parsedSettings(SettingsFileWriter::read(settingsPath), settingsPath);
}

std::optional<HookInstaller::Json> HookInstaller::readHooksMap(const fs::path& settingsPath) const {
  try {
    const auto content = SettingsFileWriter::read(settingsPath);
    if (!content) return std::nullopt;
    auto settings = platform::parseOrderedJson(*content);
    if (!settings || !settings->is_object() || !settings->contains("hooks") || !(*settings)["hooks"].is_object())
      return std::nullopt;
    return (*settings)["hooks"];
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

bool HookInstaller::isRegistered(const HookAgentConfig& agent) const {
  const auto hooks = readHooksMap(agent.settingsPath);
  return hooks && editor_.missingEvents(*hooks, agent) < agent.events.size();
}

void HookInstaller::install(const HookAgentConfig& agent) {
  surroundings_.flags.setDisabled(agent.id, false);
  installHooks(agent);
}

void HookInstaller::installHooks(const HookAgentConfig& agent) {
  surroundings_.writer.exclusively([&] {
    surroundings_.program.ensureBinaryExists();
    surroundings_.writer.update(agent.settingsPath, [&](const std::optional<std::string>& current) {
      return HookSettingsEditor::serialized(
          editor_.installingHooks(parsedSettings(current, agent.settingsPath), agent));
    });
  });
}

void HookInstaller::uninstall(const HookAgentConfig& agent) {
  removeHooks(agent);
  surroundings_.flags.setDisabled(agent.id, true);
}

void HookInstaller::removeHooks(const HookAgentConfig& agent) {
  surroundings_.writer.update(agent.settingsPath, [&](const std::optional<std::string>& current) {
    if (!current) return std::optional<std::string>();
    const Json settings = parsedSettings(current, agent.settingsPath);
    const Json without = editor_.uninstallingHooks(settings, agent);
    if (without == settings) return std::optional<std::string>();
    return std::optional<std::string>(HookSettingsEditor::serialized(without));
  });
}

bool HookInstaller::syncLaunchHooks(const std::vector<fs::path>& extraAccountFolders) {
  return surroundings_.writer.exclusively([&] {
    bool ran = false;
    const auto run = [&](const HookAgentConfig& agent) {
      installHooks(agent);
      ran = true;
    };
    if (const auto agent = claude(); !isExplicitlyDisabled(agent)) run(agent);
    if (const auto agent = codex(); isRegistered(agent)) run(agent);
    if (const auto agent = cursor(); isRegistered(agent)) run(agent);
    for (const auto& folder : extraAccountFolders) run(HookAgentConfig::claudeAccount(folder));
    return ran;
  });
}

}  // namespace tovix::agents
