#include "agents/installers/tool_version_probe.h"

#include <nlohmann/json.hpp>

#include "agents/installers/settings_file_writer.h"
#include "agents/installers/open_code_plugin_installer.h"
#include "agents/installers/safe_process_runner.h"
#include "platform/json_parser.h"
#include "platform/text.h"

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kVersionOutputCap = 64 * 1024;

std::string orNotDetected(std::optional<std::string> version) {
  return version ? std::move(*version) : std::string(ToolVersionProbe::kNotDetected);
}

// "grok 1.0.4" gives "1.0.4" for the tool word "grok"; other lines stay whole.
std::string withoutToolWord(const std::string& line, std::string_view word) {
  std::vector<std::string_view> words;
  std::string_view rest = line;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  if (words.size() >= 2 && platform::lowercasedForMatching(words[0]) == word) return std::string(words[1]);
  return line;
}

std::optional<nlohmann::json> jsonObjectAt(const fs::path& path) {
  const auto text = SettingsFileWriter::readText(path);
  auto json = text ? platform::parseJsonStrict(*text) : std::nullopt;
  return json && json->is_object() ? json : std::nullopt;
}

std::optional<std::string> nonEmptyString(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

std::vector<fs::path> ToolVersionProbe::standardCursorInstallFolders() {
  return {"/usr/share/cursor", "/opt/cursor", "/opt/Cursor"};
}

ToolVersionProbe::ToolVersionProbe(LocalBinaryResolver resolver, const platform::ProcessRunner& processes,
                                   std::vector<fs::path> cursorInstallFolders)
    : resolver_(std::move(resolver)), processes_(processes), cursorInstallFolders_(std::move(cursorInstallFolders)) {}

std::optional<fs::path> ToolVersionProbe::resolveBinary(std::string_view name,
                                                        const std::vector<fs::path>& explicitPaths) const {
  return resolver_.resolve(name, explicitPaths);
}

std::optional<std::string> ToolVersionProbe::runShort(const fs::path& executablePath,
                                                      std::vector<std::string> arguments) const {
  if (!LocalBinaryResolver::isExecutableFile(executablePath)) return std::nullopt;
  platform::ProcessRequest request;
  request.arguments.push_back(executablePath.string());
  for (auto& argument : arguments) request.arguments.push_back(std::move(argument));
  request.timeoutSeconds = kTimeoutSeconds;
  request.killGraceSeconds = SafeProcessRunner::kTerminationGraceSeconds;
  request.outputCap = kVersionOutputCap;
  const auto result = processes_.run(request);
  const std::string& output = result.standardOutput.bytes;
  if (result.spawnError || result.timedOut || !platform::isValidUtf8(output)) return std::nullopt;
  return std::string(platform::trimWhitespaceAndNewlines(output));
}

std::string ToolVersionProbe::firstLine(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    if (end > 0) return std::string(rest.substr(0, end));
    rest.remove_prefix(1);
  }
  return std::string(text);
}

std::optional<std::string> ToolVersionProbe::versionLine(const std::optional<fs::path>& program) const {
  if (!program) return std::nullopt;
  // A program that prints nothing tells no version, as one that is missing.
  const auto output = runShort(*program, {"--version"});
  return output && !output->empty() ? std::optional(firstLine(*output)) : std::nullopt;
}

std::string ToolVersionProbe::detectByName(std::string_view name) const {
  return orNotDetected(versionLine(resolveBinary(name, {})));
}

std::string ToolVersionProbe::detectClaudeCode() const { return detectByName("claude"); }
std::string ToolVersionProbe::detectCodexCLI() const { return detectByName("codex"); }
std::string ToolVersionProbe::detectHermes() const { return detectByName("hermes"); }

std::string ToolVersionProbe::detectCursorCLI() const {
  if (auto version = versionLine(resolveBinary("cursor", {}))) return std::move(*version);
  for (const auto& folder : cursorInstallFolders_) {
    const fs::path program = folder / "resources/app/bin/cursor";
    if (LocalBinaryResolver::isExecutableFile(program)) return orNotDetected(versionLine(program));
  }
  return std::string(kNotDetected);
}

std::string ToolVersionProbe::detectOpenCode() const {
  const auto line = versionLine(OpenCodePluginInstaller::executableURL(resolver_));
  return line ? withoutToolWord(*line, "opencode") : std::string(kNotDetected);
}

std::string ToolVersionProbe::detectGrokBuild() const {
  const auto line = versionLine(resolveBinary("grok", {resolver_.home() / ".grok/bin/grok"}));
  return line ? withoutToolWord(*line, "grok") : std::string(kNotDetected);
}

std::string ToolVersionProbe::detectKimiCode() const {
  const auto program = resolveBinary("kimi", {});
  if (!program) return std::string(kNotDetected);
  if (auto version = nodePackageVersion(*program, kKimiCodePackage)) return std::move(*version);
  return orNotDetected(versionLine(program));
}

std::string ToolVersionProbe::detectCursorAppVersion(const std::vector<fs::path>& installFolders) {
  for (const auto& folder : installFolders) {
    const auto package = jsonObjectAt(folder / "resources/app/package.json");
    if (!package) continue;
    return nonEmptyString(*package, "version").value_or("?");
  }
  return std::string(kNotInstalled);
}

std::optional<std::string> ToolVersionProbe::nodePackageVersion(const fs::path& executablePath,
                                                                std::string_view expectedPackageName) {
  std::error_code error;
  fs::path folder = fs::canonical(executablePath, error).parent_path();
  if (error) return std::nullopt;
  for (int level = 0; level < 4; ++level, folder = folder.parent_path()) {
    const auto package = jsonObjectAt(folder / "package.json");
    if (package && nonEmptyString(*package, "name") == expectedPackageName) {
      if (auto version = nonEmptyString(*package, "version")) return version;
    }
  }
  return std::nullopt;
}

bool AgentIntegrationCompatibility::requiresReview(std::string_view installedVersion, std::string_view testedVersion) {
  const auto version = platform::trimWhitespaceAndNewlines(installedVersion);
  if (version.empty() || version == ToolVersionProbe::kNotDetected || version == ToolVersionProbe::kNotInstalled) {
    return false;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i <= version.size(); ++i) {
    const bool separator = i == version.size() || !((version[i] >= '0' && version[i] <= '9') || version[i] == '.');
    if (!separator) continue;
    if (i > start && version.substr(start, i - start) == testedVersion) return false;
    start = i + 1;
  }
  return true;
}

}  // namespace tovix::agents
