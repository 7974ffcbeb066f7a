#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/installers/local_binary_resolver.h"
#include "agents/installers/safe_process_runner.h"
#include "focus/editor_catalog.h"
#include "focus/ide_status.h"
#include "focus/jetbrains_folders.h"
#include "platform/executor.h"
#include "platform/paths.h"
#include "platform/process_runner.h"

namespace tovix::focus {

// Installs, probes and removes the terminal-focus extension in the editors
// that carry it: the VS Code family through their command-line programs, the
// JetBrains IDEs by unpacking the plugin into their data folder.
//
// Holds no state; every operation may run on any thread, and those that run
// programs block until they end (each under its time limit), so callers keep
// them off the main thread. Copies are cheap.
class ExtensionInstaller {
 public:
  using IDEStatus = focus::IDEStatus;

  static constexpr std::string_view kExtensionId = "tovix.tovix-terminal-focus";
  static constexpr std::string_view kPluginFolderName = "tovix-terminal-focus";
  static constexpr std::string_view kVSIXFileName = "tovix-terminal-focus.vsix";
  static constexpr std::string_view kPluginArchiveName = "tovix-terminal-focus-jetbrains.zip";
  static constexpr std::size_t kMaxOutputBytes = 65536;

  // `paths` places the JetBrains data folder and ~/.tovix-desktop/extensions;
  // `searchPath` is the PATH value programs are looked up in (absent when
  // unset); `resourceFolder` holds the extension files the application ships.
  ExtensionInstaller(platform::Paths paths, std::optional<std::string> searchPath,
                     std::filesystem::path resourceFolder, const platform::ProcessRunner& processes);

  // Every editor of the VS Code family except those skipped from installing
  // everywhere, found or not, then every JetBrains IDE that is present (a
  // launcher on PATH or a version folder), each in table order. Never throws.
  std::vector<IDEStatus> allIDEStatuses() const;

  // Installs into every editor found. The first program that cannot run or
  // finish ends it with its SafeProcessRunner::Failure; an editor that
  // refuses is skipped; a JetBrains failure is ignored. Throws
  // ExtensionError noIDEFound when it installed nowhere.
  void install() const;
  // Installs into the editor with that command (IDEStatus::command); throws
  // ExtensionError, SafeProcessRunner::Failure or std::filesystem_error.
  void install(std::string_view command) const;
  // Removes from the editor with that command; throws as install(command).
  void uninstall(std::string_view command) const;
  // Removes from every editor found, Antigravity included; ignores failures.
  void uninstall() const;

  // The setup link of the first editor present, which makes its extension ask
  // for its permissions: the VS Code family first, Antigravity included.
  std::optional<std::string> permissionPromptLink() const;
  // 1.5 s from now, on `main`, hands the setup link, when there is one, to
  // `openURL`, which opens it with the desktop's handler of links.
  void triggerPermissionPrompt(platform::Executor& main, std::function<void(const std::string&)> openURL) const;

  // The URL scheme of an editor's bundle identifier; nothing for an absent
  // or unknown one.
  static std::optional<std::string> uriScheme(std::optional<std::string_view> bundleId);

  // Where the shipped files are looked for: in the resource folder, else in
  // ~/.tovix-desktop/extensions (returned whether it exists or not).
  std::filesystem::path bundledVSIXPath() const;
  std::filesystem::path bundledJetBrainsPluginPath() const;

 private:
  std::optional<std::filesystem::path> resolveCommand(const VSCodeEditorConfig& editor) const;
  IDEStatus::State extensionState(const std::filesystem::path& cliPath) const;
  std::optional<std::filesystem::path> jetbrainsLauncher(const JetBrainsIDEConfig& ide) const;
  bool isPresent(const JetBrainsIDEConfig& ide) const;
  std::optional<std::filesystem::path> jetbrainsPluginsDir(const JetBrainsIDEConfig& ide) const;
  bool installJetBrainsPlugin(const std::filesystem::path& zipPath, const JetBrainsIDEConfig& ide) const;
  std::filesystem::path bundledFile(std::string_view name) const;

  platform::Paths paths_;
  agents::LocalBinaryResolver resolver_;
  std::filesystem::path resourceFolder_;
  JetBrainsFolders jetbrains_;
  agents::SafeProcessRunner runner_;
};

}  // namespace tovix::focus
