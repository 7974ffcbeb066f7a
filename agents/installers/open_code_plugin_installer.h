#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/installers/hook_check.h"
#include "agents/installers/installer_error.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/installers/plugin_token_file.h"
#include "agents/installers/settings_file_writer.h"
#include "platform/paths.h"

namespace tovix::agents {

enum class OpenCodeInstallErrorKind { occupiedPlugin, openCodeBinaryNotFound, bundledPluginNotFound };

// OpenCode's plug-in of ours: the file "tovix-desktop.js" in OpenCode's
// plugins folder, copied from the program's resources, and the token file it
// authenticates with. A file under that name that is not provably ours is
// never changed. Blocks on files: call it off the main thread. Probes never
// throw.
class OpenCodePluginInstaller {
 public:
  // Why an install failed; what() is the text for the user. File errors are
  // thrown as std::system_error instead.
  class InstallError : public InstallerError<OpenCodeInstallErrorKind> {
   public:
    using InstallerError::InstallerError;

    static InstallError occupiedPlugin(const std::filesystem::path& path);
    static InstallError openCodeBinaryNotFound();
    static InstallError bundledPluginNotFound();
  };

  struct Status {
    bool openCodeAvailable = false;
    bool pluginInstalled = false;
    bool pluginCurrent = false;
    bool tokenCurrent = false;
    bool operator==(const Status&) const = default;
  };

  static constexpr std::string_view kPluginFileName = "tovix-desktop.js";
  static constexpr std::string_view kOwnershipMarker = "Tovix Desktop managed OpenCode plugin.";
  static constexpr std::string_view kPluginVersion = "1.0.0";
  static constexpr std::string_view kTestedWith = "Tested with OpenCode: 1.18.18";
  // The user-defaults key (application suite) that records whether the
  // user's last action was to remove the plugin.
  static constexpr std::string_view kExplicitlyDisabledKey = "openCodePluginExplicitlyDisabled";

  // Stores the flag under kExplicitlyDisabledKey; called on the installer's
  // thread.
  using DisabledFlagWriter = std::function<void(bool explicitlyDisabled)>;

  // `environment` answers OPENCODE_CONFIG_DIR and XDG_CONFIG_HOME;
  // `resourceFolders` are searched in order for "OpenCodePlugin/tovix-desktop.js".
  // Installs and removals run through `writer`, which outlives this.
  OpenCodePluginInstaller(LocalBinaryResolver resolver, const platform::Paths::EnvironmentLookup& environment,
                          PluginTokenFile tokenFile, std::vector<std::filesystem::path> resourceFolders,
                          SettingsFileWriter& writer, DisabledFlagWriter recordExplicitlyDisabled);

  // "opencode" in ~/.opencode/bin, ~/.local/bin, /opt/homebrew/bin and
  // /usr/local/bin first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> executableURL(const LocalBinaryResolver& resolver);

  // $OPENCODE_CONFIG_DIR/plugins, else $XDG_CONFIG_HOME/opencode/plugins,
  // else ~/.config/opencode/plugins (blank values count as unset).
  const std::filesystem::path& pluginsDirectory() const { return pluginsDirectory_; }
  std::filesystem::path pluginFile() const { return pluginsDirectory_ / kPluginFileName; }

  // Writes the plugin file (also over an older one of ours) and the token
  // file, then clears the flag. Steps done before a failure stay done.
  void install() const;
  // Removes the plugin file when it is ours, then sets the flag; a foreign
  // file is left alone. The token file stays.
  void uninstall() const;

  std::vector<HookCheck> verify() const;
  Status status() const;
  // The plugin file is UTF-8 text holding the ownership marker.
  bool isInstalled() const;
  // The plugin file is version kPluginVersion and names kTestedWith.
  bool isPluginCurrent() const;
  const PluginTokenFile& tokenFile() const { return tokenFile_; }

  // The rest of the first line that begins "// Plugin version:" (after
  // leading spaces and tabs); nothing when there is none or it is empty.
  static std::optional<std::string> pluginVersion(std::string_view text);

 private:
  std::optional<std::filesystem::path> bundledPluginFile() const;

  LocalBinaryResolver resolver_;
  std::filesystem::path pluginsDirectory_;
  PluginTokenFile tokenFile_;
  std::vector<std::filesystem::path> resourceFolders_;
  SettingsFileWriter& writer_;
  DisabledFlagWriter recordExplicitlyDisabled_;
};

}  // namespace tovix::agents
