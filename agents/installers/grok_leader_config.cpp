#include "agents/installers/grok_leader_config.h"

#include "agents/installers/grok_install_error.h"
#include "agents/installers/toml_lines.h"

namespace tovix::agents {

std::optional<std::pair<std::size_t, std::size_t>> GrokLeaderConfig::tableHeaderRange(std::string_view name,
                                                                                      std::string_view text) {
  const std::string wanted = "[" + std::string(name) + "]";
  for (const auto& line : tomlLines(text))
    if (tomlTableHeader(line.text) == wanted) return std::pair{line.begin, line.end};
  return std::nullopt;
}

std::optional<std::string_view> GrokLeaderConfig::tableBody(std::string_view name, std::string_view text) {
  const auto header = tableHeaderRange(name, text);
  if (!header) return std::nullopt;
  std::size_t end = text.size();
  for (const auto& line : tomlLines(text.substr(header->second))) {
    if (tomlTableHeader(line.text)) {
      end = header->second + line.begin;
      break;
    }
  }
  return text.substr(header->second, end - header->second);
}

std::optional<bool> GrokLeaderConfig::leaderSetting(std::string_view text) {
  const auto body = tableBody("cli", text);
  if (!body) return std::nullopt;
  constexpr std::string_view kKey = "use_leader";
  for (const auto raw : nonEmptyLines(*body)) {
    const std::string_view line = trimmed(raw.substr(0, raw.find('#')));
    if (!line.starts_with(kKey)) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key != kKey || value.empty()) continue;
    if (value == "true") return true;
    if (value == "false") return false;
  }
  return std::nullopt;
}

std::string GrokLeaderConfig::enablingLeaderMode(std::string_view text, const std::string& configPath) {
  const auto setting = leaderSetting(text);
  if (setting == true) return std::string(text);
  if (setting == false) throw GrokInstallError(GrokInstallError::Kind::leaderExplicitlyDisabled, configPath);
  const std::string lines = std::string(kComment) + "\nuse_leader = true\n";
  if (const auto header = tableHeaderRange("cli", text)) {
    std::string result(text);
    return result.insert(header->second, lines);
  }
  std::string result(text);
  if (!result.empty()) {
    if (result.back() != '\n') result += '\n';
    result += '\n';
  }
  return result + "[cli]\n" + lines;
}

}  // namespace tovix::agents
