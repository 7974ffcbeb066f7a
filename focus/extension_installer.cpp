#include "focus/extension_installer.h"

#include <algorithm>
#include <system_error>

#include "focus/extension_error.h"
#include "platform/text.h"

namespace tovix::focus {

namespace fs = std::filesystem;

namespace {

using Failure = agents::SafeProcessRunner::Failure;
using ProbeFailure = IDEStatus::ProbeFailure;

constexpr double kListTimeout = 8.0;
constexpr double kInstallTimeout = 20.0;
// Unpacking the plugin has a limit too, so that a stuck unzip cannot hold a
// worker for ever.
constexpr double kUnzipTimeout = 60.0;

bool fileExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

ProbeFailure probeFailure(const Failure& failure) {
  switch (failure.kind()) {
    case Failure::Kind::notExecutable:
      return {ProbeFailure::Kind::notExecutable, failure.what()};
    case Failure::Kind::launchFailed:
      return {ProbeFailure::Kind::launchFailed, failure.what()};
    case Failure::Kind::timedOut:
      return {ProbeFailure::Kind::timedOut, failure.what()};
  }
  return {ProbeFailure::Kind::unexpected, failure.what()};
}

const JetBrainsIDEConfig* jetbrainsIDE(std::string_view command) {
  const auto& ides = jetbrainsConfigs();
  const auto found = std::ranges::find(ides, command, &JetBrainsIDEConfig::command);
  return found == ides.end() ? nullptr : &*found;
}

const VSCodeEditorConfig* vscodeEditor(std::string_view command) {
  const auto& editors = vscodeConfigs();
  const auto found = std::ranges::find(editors, command, &VSCodeEditorConfig::command);
  return found == editors.end() ? nullptr : &*found;
}

}  // namespace

ExtensionInstaller::ExtensionInstaller(platform::Paths paths, std::optional<std::string> searchPath,
                                       fs::path resourceFolder, const platform::ProcessRunner& processes)
    : paths_(std::move(paths)),
      resolver_(std::move(searchPath), paths_.home()),
      resourceFolder_(std::move(resourceFolder)),
      jetbrains_(paths_.dataHome() / "JetBrains"),
      runner_(processes) {}

std::optional<fs::path> ExtensionInstaller::resolveCommand(const VSCodeEditorConfig& editor) const {
  if (auto found = resolver_.resolve(editor.command, {})) return found;
  for (const auto& path : editor.paths) {
    if (agents::LocalBinaryResolver::isExecutableFile(path)) return fs::path(path);
  }
  return std::nullopt;
}

IDEStatus::State ExtensionInstaller::extensionState(const fs::path& cliPath) const {
  try {
    const auto result = runner_.run(cliPath, {"--list-extensions"}, kListTimeout, kMaxOutputBytes);
    if (result.exitStatus != 0) {
      const std::string_view error = platform::trimWhitespaceAndNewlines(result.standardError);
      if (!error.empty()) return ProbeFailure{ProbeFailure::Kind::nonzeroExit, std::string(error)};
      return ProbeFailure{ProbeFailure::Kind::nonzeroExit,
                          "Extension list command exited with " + std::to_string(result.exitStatus) + "."};
    }
    if (result.standardOutput.find(kExtensionId) != std::string::npos) return IDEStatus::Installed{};
    return IDEStatus::NotInstalled{};
  } catch (const Failure& failure) {
    return probeFailure(failure);
  } catch (const std::exception& error) {
    return ProbeFailure{ProbeFailure::Kind::unexpected, error.what()};
  }
}

std::optional<fs::path> ExtensionInstaller::jetbrainsLauncher(const JetBrainsIDEConfig& ide) const {
  for (const auto& launcher : ide.launchers) {
    if (auto found = resolver_.resolve(launcher, {})) return found;
  }
  return std::nullopt;
}

bool ExtensionInstaller::isPresent(const JetBrainsIDEConfig& ide) const {
  return jetbrainsLauncher(ide) || jetbrainsPluginsDir(ide);
}

std::optional<fs::path> ExtensionInstaller::jetbrainsPluginsDir(const JetBrainsIDEConfig& ide) const {
  return jetbrains_.latestVersionFolder(ide.folderPrefix);
}

std::vector<IDEStatus> ExtensionInstaller::allIDEStatuses() const {
  std::vector<IDEStatus> statuses;
  for (const auto& editor : vscodeConfigs()) {
    if (editor.skipAutoInstall) continue;
    const auto cli = resolveCommand(editor);
    statuses.push_back({editor.name, editor.command, cli ? extensionState(*cli) : IDEStatus::NotDetected{}});
  }
  for (const auto& ide : jetbrainsConfigs()) {
    if (!isPresent(ide)) continue;
    const auto folder = jetbrainsPluginsDir(ide);
    const bool installed = folder && fileExists(*folder / kPluginFolderName);
    statuses.push_back({ide.name, ide.command,
                        installed ? IDEStatus::State(IDEStatus::Installed{}) : IDEStatus::NotInstalled{}});
  }
  return statuses;
}

void ExtensionInstaller::install() const {
  bool installed = false;
  const fs::path vsix = bundledVSIXPath();
  if (fileExists(vsix)) {
    for (const auto& editor : vscodeConfigs()) {
      if (editor.skipAutoInstall) continue;
      const auto cli = resolveCommand(editor);
      if (!cli) continue;
      const auto result =
          runner_.run(*cli, {"--install-extension", vsix.string(), "--force"}, kInstallTimeout, kMaxOutputBytes);
      if (result.exitStatus == 0) installed = true;
    }
  }
  const fs::path zip = bundledJetBrainsPluginPath();
  if (fileExists(zip)) {
    for (const auto& ide : jetbrainsConfigs()) {
      if (!isPresent(ide)) continue;
      try {
        if (installJetBrainsPlugin(zip, ide)) installed = true;
      } catch (const std::exception&) {
        // One IDE's failure does not stop the others.
      }
    }
  }
  if (!installed) throw ExtensionError(ExtensionError::Kind::noIDEFound);
}

void ExtensionInstaller::install(std::string_view command) const {
  if (const auto* editor = vscodeEditor(command)) {
    const auto cli = resolveCommand(*editor);
    if (!cli) throw ExtensionError(ExtensionError::Kind::noIDEFound);
    const fs::path vsix = bundledVSIXPath();
    if (!fileExists(vsix)) throw ExtensionError(ExtensionError::Kind::vsixNotFound);
    const auto result =
        runner_.run(*cli, {"--install-extension", vsix.string(), "--force"}, kInstallTimeout, kMaxOutputBytes);
    if (result.exitStatus != 0) throw ExtensionError(ExtensionError::Kind::noIDEFound);
    return;
  }
  const auto* ide = jetbrainsIDE(command);
  if (!ide || !isPresent(*ide)) throw ExtensionError(ExtensionError::Kind::noIDEFound);
  const fs::path zip = bundledJetBrainsPluginPath();
  if (!fileExists(zip)) throw ExtensionError(ExtensionError::Kind::pluginNotFound);
  // Whether unzip succeeded shows in the status refresh that follows.
  installJetBrainsPlugin(zip, *ide);
}

bool ExtensionInstaller::installJetBrainsPlugin(const fs::path& zipPath, const JetBrainsIDEConfig& ide) const {
  auto folder = jetbrainsPluginsDir(ide);
  if (!folder) {
    const auto launcher = jetbrainsLauncher(ide);
    const auto version = launcher ? JetBrainsFolders::installedVersion(*launcher) : std::nullopt;
    if (!version) return false;
    folder = jetbrains_.root() / (ide.folderPrefix + *version);
  }
  fs::create_directories(*folder);
  fs::remove_all(*folder / kPluginFolderName);
  const auto unzip = resolver_.resolve("unzip", {});
  if (!unzip) throw Failure::notExecutable("unzip");
  const auto result =
      runner_.run(*unzip, {"-o", zipPath.string(), "-d", folder->string()}, kUnzipTimeout, kMaxOutputBytes);
  return result.exitStatus == 0;
}

void ExtensionInstaller::uninstall(std::string_view command) const {
  if (const auto* editor = vscodeEditor(command)) {
    if (const auto cli = resolveCommand(*editor)) {
      const auto result =
          runner_.run(*cli, {"--uninstall-extension", std::string(kExtensionId)}, kInstallTimeout, kMaxOutputBytes);
      if (result.exitStatus != 0) throw ExtensionError(ExtensionError::Kind::noIDEFound);
      return;
    }
  }
  const auto* ide = jetbrainsIDE(command);
  if (!ide) throw ExtensionError(ExtensionError::Kind::noIDEFound);
  const auto folder = jetbrainsPluginsDir(*ide);
  if (!folder) throw ExtensionError(ExtensionError::Kind::noIDEFound);
  const fs::path plugin = *folder / kPluginFolderName;
  // A plugin that is already gone is an error the user sees.
  if (fs::remove_all(plugin) == 0) {
    throw fs::filesystem_error("Could not remove the plugin", plugin,
                               std::make_error_code(std::errc::no_such_file_or_directory));
  }
}

void ExtensionInstaller::uninstall() const {
  for (const auto& editor : vscodeConfigs()) {
    const auto cli = resolveCommand(editor);
    if (!cli) continue;
    try {
      runner_.run(*cli, {"--uninstall-extension", std::string(kExtensionId)}, kInstallTimeout, kMaxOutputBytes);
    } catch (const std::exception&) {
      // Removing everywhere is best effort.
    }
  }
  for (const auto& ide : jetbrainsConfigs()) {
    if (const auto folder = jetbrainsPluginsDir(ide)) {
      std::error_code ignored;
      fs::remove_all(*folder / kPluginFolderName, ignored);
    }
  }
}

std::optional<std::string> ExtensionInstaller::permissionPromptLink() const {
  for (const auto& editor : vscodeConfigs()) {
    if (resolveCommand(editor)) return editor.scheme + "://" + std::string(kExtensionId) + "/setup";
  }
  for (const auto& ide : jetbrainsConfigs()) {
    if (isPresent(ide)) return ide.scheme + "://" + std::string(kPluginFolderName) + "/setup";
  }
  return std::nullopt;
}

void ExtensionInstaller::triggerPermissionPrompt(platform::Executor& main,
                                                 std::function<void(const std::string&)> openURL) const {
  main.postAfter(1.5, [installer = *this, openURL = std::move(openURL)] {
    if (const auto link = installer.permissionPromptLink()) openURL(*link);
  });
}

std::optional<std::string> ExtensionInstaller::uriScheme(std::optional<std::string_view> bundleId) {
  if (!bundleId) return std::nullopt;
  for (const auto& editor : vscodeConfigs()) {
    if (editor.bundleId == *bundleId) return editor.scheme;
  }
  for (const auto& ide : jetbrainsConfigs()) {
    if (ide.bundleId == *bundleId) return ide.scheme;
  }
  return std::nullopt;
}

fs::path ExtensionInstaller::bundledFile(std::string_view name) const {
  const fs::path shipped = resourceFolder_ / name;
  if (fileExists(shipped)) return shipped;
  return paths_.tovixHome() / "extensions" / name;
}

fs::path ExtensionInstaller::bundledVSIXPath() const { return bundledFile(kVSIXFileName); }

fs::path ExtensionInstaller::bundledJetBrainsPluginPath() const { return bundledFile(kPluginArchiveName); }

}  // namespace tovix::focus
