#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/installers/hook_check.h"
#include "agents/installers/installer_error.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/installers/plugin_token_file.h"
#include "agents/installers/safe_process_runner.h"
#include "agents/installers/settings_file_writer.h"

namespace tovix::agents {

enum class HermesInstallErrorKind {
  enableFailed,
  disableFailed,
  removeFailed,
  hermesBinaryNotFound,
  bundledPluginNotFound,
};

// Hermes's plug-in of ours: the folder ~/.hermes/plugins/tovix, copied from
// the program's resources, turned on with `hermes plugins enable tovix`, and
// the token file it authenticates with. Every operation blocks (on files, and
// on the `hermes` program for up to 15 s): call it off the main thread.
// Probes never throw.
class HermesPluginInstaller {
 public:
  // Why an install or uninstall failed; what() is the text for the user.
  // File errors are thrown as std::system_error instead.
  class InstallError : public InstallerError<HermesInstallErrorKind> {
   public:
    using InstallerError::InstallerError;

    static InstallError enableFailed(const std::string& detail);
    static InstallError disableFailed(const std::string& detail);
    static InstallError removeFailed(const std::string& detail);
    static InstallError hermesBinaryNotFound();
    static InstallError bundledPluginNotFound();
  };

  struct Status {
    bool hermesAvailable = false;
    bool pluginFilesInstalled = false;
    bool pluginCurrent = false;
    bool pluginEnabled = false;
    bool tokenCurrent = false;
    bool operator==(const Status&) const = default;
  };

  static constexpr std::string_view kPluginName = "tovix";
  static constexpr double kHermesTimeoutSeconds = 15;
  static constexpr std::size_t kHermesOutputCap = 65536;

  // `resourceFolders` are where the program keeps its resources, searched in
  // order for "HermesPlugin/tovix". Installs and removals run through
  // `writer`, which outlives this, one at a time with every other change to
  // the agents' files.
  HermesPluginInstaller(const std::filesystem::path& home, LocalBinaryResolver resolver,
                        const platform::ProcessRunner& processes, PluginTokenFile tokenFile,
                        std::vector<std::filesystem::path> resourceFolders, SettingsFileWriter& writer);

  // "hermes" among /opt/homebrew/bin, /usr/local/bin and ~/.local/bin
  // first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> hermesExecutableURL(const LocalBinaryResolver& resolver);

  // Copies the plugin in (through a staging folder, the old one kept aside),
  // writes the token file and enables the plugin; any failure after the copy
  // began puts the previous plugin folder and token file back.
  void install() const;
  // Disables the plugin (editing Hermes's configuration when the program is
  // missing or fails), removes its folder and, when asked, the token file.
  void uninstall(bool removeTokenFile) const;

  std::vector<HookCheck> verify() const;
  Status status() const;
  // plugin.yaml and __init__.py are in the plugin folder.
  bool isInstalled() const;
  // The installed plugin.yaml names exactly the version of the resource's.
  bool isPluginCurrent() const;
  // Hermes's configuration enables "tovix" and does not disable it.
  bool isEnabled() const;
  const PluginTokenFile& tokenFile() const { return tokenFile_; }

  // The value of the first line beginning "version:", unquoted; nothing when
  // there is none or it is empty.
  static std::optional<std::string> pluginVersion(std::string_view pluginYaml);

  // Takes "tovix" out of the lists of Hermes's configuration; writes only
  // when that changes the text. Throws std::system_error.
  void removePluginFromConfigFile() const;

 private:
  struct HermesRun {
    int exitCode;
    std::string output;
  };

  std::optional<std::filesystem::path> bundledPluginFolder() const;
  void installExclusively() const;
  void uninstallExclusively(bool removeTokenFile) const;
  HermesRun runHermes(const std::filesystem::path& hermes, std::string_view action) const;
  void restoreInstallBackup(bool movedExistingPlugin, const std::optional<std::string>& originalToken) const;

  std::filesystem::path pluginsFolder_;
  std::filesystem::path pluginFolder_;
  std::filesystem::path stagingFolder_;
  std::filesystem::path backupFolder_;
  std::filesystem::path configFile_;
  LocalBinaryResolver resolver_;
  SafeProcessRunner runner_;
  PluginTokenFile tokenFile_;
  std::vector<std::filesystem::path> resourceFolders_;
  SettingsFileWriter& writer_;
};

}  // namespace tovix::agents
