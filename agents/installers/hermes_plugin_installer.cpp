#include "agents/installers/hermes_plugin_installer.h"

#include "agents/installers/hermes_plugin_config.h"
#include "agents/installers/text_lines.h"
#include "platform/text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

std::string withDetail(const std::string& sentence, const std::string& detail) {
  return detail.empty() ? sentence + "." : sentence + ": " + detail;
}

std::optional<std::string> versionOfPluginAt(const fs::path& folder) {
  const auto text = SettingsFileWriter::readText(folder / "plugin.yaml");
  return text ? HermesPluginInstaller::pluginVersion(*text) : std::nullopt;
}

}  // namespace

using InstallError = HermesPluginInstaller::InstallError;

InstallError InstallError::enableFailed(const std::string& detail) {
  return {Kind::enableFailed, withDetail("Hermes could not enable the Tovix plugin", detail)};
}
InstallError InstallError::disableFailed(const std::string& detail) {
  return {Kind::disableFailed, withDetail("Hermes could not disable the Tovix plugin", detail)};
}
InstallError InstallError::removeFailed(const std::string& detail) {
  return {Kind::removeFailed, withDetail("Tovix could not remove the Hermes plugin files", detail)};
}
InstallError InstallError::hermesBinaryNotFound() {
  return {Kind::hermesBinaryNotFound, "Hermes was not found on this computer."};
}
InstallError InstallError::bundledPluginNotFound() {
  return {Kind::bundledPluginNotFound, "The bundled Tovix Hermes plugin is missing from the app."};
}

HermesPluginInstaller::HermesPluginInstaller(const fs::path& home, LocalBinaryResolver resolver,
                                             const platform::ProcessRunner& processes, PluginTokenFile tokenFile,
                                             std::vector<fs::path> resourceFolders, SettingsFileWriter& writer)
    : pluginsFolder_(home / ".hermes/plugins"),
      pluginFolder_(pluginsFolder_ / kPluginName),
      stagingFolder_(pluginsFolder_ / ".tovix.installing"),
      backupFolder_(pluginsFolder_ / "tovix.bak"),
      configFile_(home / ".hermes/config.yaml"),
      resolver_(std::move(resolver)),
      runner_(processes),
      tokenFile_(std::move(tokenFile)),
      resourceFolders_(std::move(resourceFolders)),
      writer_(writer) {}

std::optional<fs::path> HermesPluginInstaller::hermesExecutableURL(const LocalBinaryResolver& resolver) {
  return resolver.resolve("hermes",
                          {"/opt/homebrew/bin/hermes", "/usr/local/bin/hermes", resolver.home() / ".local/bin/hermes"});
}

std::optional<fs::path> HermesPluginInstaller::bundledPluginFolder() const {
  for (const auto& folder : resourceFolders_) {
    const fs::path candidate = folder / "HermesPlugin" / kPluginName;
    std::error_code error;
    if (fs::is_regular_file(candidate / "plugin.yaml", error)) return candidate;
  }
  return std::nullopt;
}

HermesPluginInstaller::HermesRun HermesPluginInstaller::runHermes(const fs::path& hermes,
                                                                  std::string_view action) const {
  try {
    const auto result =
        runner_.run(hermes, {"plugins", std::string(action), std::string(kPluginName)}, kHermesTimeoutSeconds,
                    kHermesOutputCap);
    std::string output;
    for (const std::string* stream : {&result.standardError, &result.standardOutput}) {
      const auto text = platform::trimWhitespaceAndNewlines(*stream);
      if (text.empty()) continue;
      if (!output.empty()) output += '\n';
      output += text;
    }
    return {result.exitStatus, std::move(output)};
  } catch (const SafeProcessRunner::Failure& failure) {
    return {1, failure.what()};
  }
}

void HermesPluginInstaller::restoreInstallBackup(bool movedExistingPlugin,
                                                 const std::optional<std::string>& originalToken) const {
  std::error_code ignored;
  fs::remove_all(stagingFolder_, ignored);
  fs::remove_all(pluginFolder_, ignored);
  if (movedExistingPlugin && fs::exists(backupFolder_, ignored)) fs::rename(backupFolder_, pluginFolder_, ignored);
  tokenFile_.restore(originalToken);
}

void HermesPluginInstaller::install() const {
  writer_.exclusively([this] { installExclusively(); });
}

void HermesPluginInstaller::uninstall(bool removeTokenFile) const {
  writer_.exclusively([this, removeTokenFile] { uninstallExclusively(removeTokenFile); });
}

void HermesPluginInstaller::installExclusively() const {
  const auto hermes = hermesExecutableURL(resolver_);
  if (!hermes) throw InstallError::hermesBinaryNotFound();
  const auto source = bundledPluginFolder();
  if (!source) throw InstallError::bundledPluginNotFound();
  fs::create_directories(pluginsFolder_);
  const auto originalToken = tokenFile_.contents();
  std::error_code ignored;
  fs::remove_all(stagingFolder_, ignored);
  fs::remove_all(backupFolder_, ignored);

  bool movedExistingPlugin = false;
  try {
    fs::copy(*source, stagingFolder_, fs::copy_options::recursive);
    if (fs::exists(pluginFolder_)) {
      fs::rename(pluginFolder_, backupFolder_);
      movedExistingPlugin = true;
    }
    fs::rename(stagingFolder_, pluginFolder_);
    tokenFile_.write();
  } catch (...) {
    restoreInstallBackup(movedExistingPlugin, originalToken);
    throw;
  }
  if (auto run = runHermes(*hermes, "enable"); run.exitCode != 0) {
    restoreInstallBackup(movedExistingPlugin, originalToken);
    throw InstallError::enableFailed(run.output);
  }
  fs::remove_all(backupFolder_, ignored);
}

void HermesPluginInstaller::uninstallExclusively(bool removeTokenFile) const {
  const auto hermes = hermesExecutableURL(resolver_);
  std::optional<std::string> disableOutput;
  const auto editConfigIgnoringFailure = [this] {
    try {
      removePluginFromConfigFile();
    } catch (const std::system_error&) {
    }
  };
  if (!hermes) {
    if (isEnabled()) editConfigIgnoringFailure();
  } else {
    auto run = runHermes(*hermes, "disable");
    disableOutput = run.exitCode == 0 ? std::string() : std::move(run.output);
    if (run.exitCode != 0) editConfigIgnoringFailure();
  }

  const auto removeOrThrow = [](const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) throw InstallError::removeFailed(error.message());
  };
  removeOrThrow(pluginFolder_);
  if (removeTokenFile) removeOrThrow(tokenFile_.path());
  // A program that ran, even one that claimed success, failed to disable.
  if (!isEnabled()) return;
  throw disableOutput ? InstallError::disableFailed(*disableOutput) : InstallError::hermesBinaryNotFound();
}

bool HermesPluginInstaller::isInstalled() const {
  std::error_code error;
  return fs::exists(pluginFolder_ / "plugin.yaml", error) && fs::exists(pluginFolder_ / "__init__.py", error);
}

std::optional<std::string> HermesPluginInstaller::pluginVersion(std::string_view pluginYaml) {
  for (const std::string_view rawLine : textLines(pluginYaml)) {
    const auto line = platform::trimWhitespaceAndNewlines(rawLine);
    if (!line.starts_with("version:")) continue;
    auto value = platform::trimWhitespaceAndNewlines(line.substr(8));
    while (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.remove_suffix(1);
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
  return std::nullopt;
}

bool HermesPluginInstaller::isPluginCurrent() const {
  const auto installed = versionOfPluginAt(pluginFolder_);
  const auto source = bundledPluginFolder();
  return installed && source && installed == versionOfPluginAt(*source);
}

bool HermesPluginInstaller::isEnabled() const {
  const auto text = SettingsFileWriter::readText(configFile_);
  if (!text) return false;
  const auto lists = HermesPluginConfig::read(*text);
  const std::string name(kPluginName);
  return lists.enabled.contains(name) && !lists.disabled.contains(name);
}

void HermesPluginInstaller::removePluginFromConfigFile() const {
  writer_.update(configFile_, [this](const std::optional<std::string>& text) {
    if (!text) {
      throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                              "Could not read " + configFile_.string());
    }
    return HermesPluginConfig::removingPlugin(*text, kPluginName);
  });
}

HermesPluginInstaller::Status HermesPluginInstaller::status() const {
  return {.hermesAvailable = hermesExecutableURL(resolver_).has_value(),
          .pluginFilesInstalled = isInstalled(),
          .pluginCurrent = isPluginCurrent(),
          .pluginEnabled = isEnabled(),
          .tokenCurrent = tokenFile_.isWritten()};
}

std::vector<HookCheck> HermesPluginInstaller::verify() const {
  using Status = HookCheck::Status;
  const auto state = status();
  const bool fixable = state.hermesAvailable && (state.pluginFilesInstalled || state.pluginEnabled);
  const bool pluginOk = state.pluginFilesInstalled && state.pluginCurrent;
  return {
      {.id = "hermes_binary",
       .name = "Hermes app",
       .status = state.hermesAvailable ? Status::ok : Status::warning,
       .message = state.hermesAvailable ? "Hermes detected" : "Hermes was not found on PATH"},
      {.id = "hermes_plugin_installed",
       .name = "Hermes plugin",
       .status = pluginOk ? Status::ok : Status::warning,
       .message = pluginOk                       ? "Installed at ~/.hermes/plugins/tovix"
                  : state.pluginFilesInstalled ? "Tovix plugin update required"
                                               : "Tovix plugin is not installed",
       .canAutoFix = fixable},
      {.id = "hermes_plugin_enabled",
       .name = "Hermes plugin turned on",
       .status = state.pluginEnabled ? Status::ok : Status::warning,
       .message = state.pluginEnabled ? "Enabled in Hermes config" : "Run `hermes plugins enable tovix`",
       .canAutoFix = fixable},
      tokenFile_.check("hermes_token_file", "Hermes key for Tovix", Status::warning, fixable),
  };
}

}  // namespace tovix::agents
