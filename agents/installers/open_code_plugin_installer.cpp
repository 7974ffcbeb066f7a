#include "agents/installers/open_code_plugin_installer.h"

#include "agents/installers/text_lines.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxPluginBytes = 4 << 20;

fs::path pluginsDirectoryFrom(const platform::Paths::EnvironmentLookup& environment, const fs::path& home) {
  const auto setting = [&](const char* name) -> std::optional<fs::path> {
    const auto value = environment(name);
    if (!value) return std::nullopt;
    const auto trimmed = platform::trimWhitespaceAndNewlines(*value);
    return trimmed.empty() ? std::nullopt : std::optional<fs::path>(trimmed);
  };
  if (const auto folder = setting("OPENCODE_CONFIG_DIR")) return *folder / "plugins";
  if (const auto folder = setting("XDG_CONFIG_HOME")) return *folder / "opencode/plugins";
  return home / ".config/opencode/plugins";
}

}  // namespace

using InstallError = OpenCodePluginInstaller::InstallError;

InstallError InstallError::occupiedPlugin(const fs::path& path) {
  return {Kind::occupiedPlugin, "Tovix did not overwrite the existing non-Tovix plugin at " + path.string() + "."};
}
InstallError InstallError::openCodeBinaryNotFound() {
  return {Kind::openCodeBinaryNotFound, "OpenCode was not found on this computer."};
}
InstallError InstallError::bundledPluginNotFound() {
  return {Kind::bundledPluginNotFound, "The bundled Tovix OpenCode plugin is missing from the app."};
}

OpenCodePluginInstaller::OpenCodePluginInstaller(LocalBinaryResolver resolver,
                                                 const platform::Paths::EnvironmentLookup& environment,
                                                 PluginTokenFile tokenFile, std::vector<fs::path> resourceFolders,
                                                 SettingsFileWriter& writer,
                                                 DisabledFlagWriter recordExplicitlyDisabled)
    : resolver_(std::move(resolver)),
      pluginsDirectory_(pluginsDirectoryFrom(environment, resolver_.home())),
      tokenFile_(std::move(tokenFile)),
      resourceFolders_(std::move(resourceFolders)),
      writer_(writer),
      recordExplicitlyDisabled_(std::move(recordExplicitlyDisabled)) {}

std::optional<fs::path> OpenCodePluginInstaller::executableURL(const LocalBinaryResolver& resolver) {
  const auto& home = resolver.home();
  return resolver.resolve("opencode", {home / ".opencode/bin/opencode", home / ".local/bin/opencode",
                                       "/opt/homebrew/bin/opencode", "/usr/local/bin/opencode"});
}

std::optional<fs::path> OpenCodePluginInstaller::bundledPluginFile() const {
  for (const auto& folder : resourceFolders_) {
    const fs::path candidate = folder / "OpenCodePlugin" / kPluginFileName;
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

void OpenCodePluginInstaller::install() const {
  if (!executableURL(resolver_)) throw InstallError::openCodeBinaryNotFound();
  const auto source = bundledPluginFile();
  std::error_code error;
  const auto plugin = source ? platform::readFile(*source, kMaxPluginBytes, error) : std::nullopt;
  if (!plugin) throw InstallError::bundledPluginNotFound();

  // Only a file that reads as ours may be replaced: one that cannot be read
  // (or is no text) may be someone's, as may anything else at that name.
  const fs::path target = pluginFile();
  writer_.exclusively([&] {
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found) {
      const auto existing = SettingsFileWriter::readText(target);
      if (!existing || existing->find(kOwnershipMarker) == std::string::npos)
        throw InstallError::occupiedPlugin(target);
    }
    SettingsFileWriter::write(target, *plugin);
    tokenFile_.write();
    recordExplicitlyDisabled_(false);
  });
}

void OpenCodePluginInstaller::uninstall() const {
  writer_.exclusively([this] {
    if (isInstalled()) fs::remove(pluginFile());
    recordExplicitlyDisabled_(true);
  });
}

bool OpenCodePluginInstaller::isInstalled() const {
  const auto text = SettingsFileWriter::readText(pluginFile());
  return text && text->find(kOwnershipMarker) != std::string::npos;
}

std::optional<std::string> OpenCodePluginInstaller::pluginVersion(std::string_view text) {
  constexpr std::string_view kHeader = "// Plugin version:";
  for (std::string_view line : textLines(text)) {
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(kHeader)) continue;
    const auto value = platform::trimWhitespaceAndNewlines(line.substr(kHeader.size()));
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
  return std::nullopt;
}

bool OpenCodePluginInstaller::isPluginCurrent() const {
  const auto text = SettingsFileWriter::readText(pluginFile());
  return text && pluginVersion(*text) == kPluginVersion && text->find(kTestedWith) != std::string::npos;
}

OpenCodePluginInstaller::Status OpenCodePluginInstaller::status() const {
  return {.openCodeAvailable = executableURL(resolver_).has_value(),
          .pluginInstalled = isInstalled(),
          .pluginCurrent = isPluginCurrent(),
          .tokenCurrent = tokenFile_.isWritten()};
}

std::vector<HookCheck> OpenCodePluginInstaller::verify() const {
  using Status = HookCheck::Status;
  // The plugin and token are judged even without the program, as the other
  // probes of a diagnosis are: reading the token makes one when there is none.
  const bool found = executableURL(resolver_).has_value();
  const bool current = isPluginCurrent();
  auto token = tokenFile_.check("opencode_token", "OpenCode key for Tovix", Status::error, true);
  if (!found) {
    return {{.id = "opencode_binary",
             .name = "OpenCode app",
             .status = Status::warning,
             .message = "OpenCode was not found on this computer"}};
  }
  return {
      {.id = "opencode_binary", .name = "OpenCode app", .status = Status::ok, .message = "OpenCode detected"},
      {.id = "opencode_plugin",
       .name = "OpenCode plugin",
       .status = current ? Status::ok : Status::error,
       .message = current ? "Tovix OpenCode plugin " + std::string(kPluginVersion) + " installed"
                          : "Tovix OpenCode plugin is missing or outdated",
       .canAutoFix = true},
      std::move(token),
  };
}

}  // namespace tovix::agents
