#include "agents/installers/kimi_hook_tables.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "agents/installers/kimi_install_error.h"
#include "agents/installers/toml_lines.h"
#include "platform/json_text.h"

namespace tovix::agents {

KimiHookTables::KimiHookTables(const HookProgram& program, std::string managedCommand, std::string configPath)
    : program_(program), managedCommand_(std::move(managedCommand)), configPath_(std::move(configPath)) {}

std::vector<KimiHookTables::TableBlock> KimiHookTables::tableBlocks(std::string_view text) {
  std::vector<TableBlock> blocks;
  for (const auto& line : tomlLines(text)) {
    const auto header = tomlTableHeader(line.text);
    if (!header) continue;
    if (!blocks.empty()) blocks.back().end = line.begin;
    blocks.push_back({*header, line.begin, text.size()});
  }
  return blocks;
}

std::optional<std::string> KimiHookTables::value(std::string_view name, std::string_view block) {
  for (const auto raw : nonEmptyLines(block)) {
    std::string_view line = trimmed(raw);
    if (!line.starts_with(name)) continue;
    line.remove_prefix(name.size());
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with('=')) continue;
    line.remove_prefix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    return decodeTOMLString(line);
  }
  return std::nullopt;
}

std::optional<std::string> KimiHookTables::decodeTOMLString(std::string_view text) {
  if (text.empty() || (text.front() != '"' && text.front() != '\'')) return std::nullopt;
  const char quote = text.front();
  std::size_t index = 1;
  while (index < text.size() && text[index] != quote) index += (quote == '"' && text[index] == '\\') ? 2 : 1;
  if (index >= text.size()) return std::nullopt;
  if (quote == '\'') return std::string(text.substr(1, index - 1));
  const auto decoded = platform::parseJson(text.substr(0, index + 1));
  if (!decoded || !decoded->is_string()) return std::nullopt;
  return decoded->get<std::string>();
}

std::vector<KimiHookTables::TableBlock> KimiHookTables::ownBlocks(std::string_view text) const {
  std::vector<TableBlock> own;
  for (const auto& block : tableBlocks(text)) {
    if (block.name != "[[hooks]]") continue;
    const std::string_view body = text.substr(block.begin, block.end - block.begin);
    if (const auto command = value("command", body)) {
      if (program_.isOwnedCommand(*command, managedCommand_, "kimi-code")) own.push_back(block);
      continue;
    }
    const bool looksOurs = body.find("Tovix Desktop managed Kimi Code hook") != std::string_view::npos ||
                           (body.find("hook-sender") != std::string_view::npos &&
                            body.find("kimi-code") != std::string_view::npos);
    if (looksOurs) throw KimiInstallError(KimiInstallError::Kind::ambiguousManagedBlock, configPath_);
  }
  return own;
}

std::set<std::string> KimiHookTables::managedEvents(std::string_view text) const {
  std::set<std::string> events;
  for (const auto& block : ownBlocks(text))
    if (auto event = value("event", text.substr(block.begin, block.end - block.begin))) events.insert(*event);
  return events;
}

std::string KimiHookTables::removingManagedHooks(std::string_view text) const {
  std::string result(text);
  const auto own = ownBlocks(text);
  for (auto block = own.rbegin(); block != own.rend(); ++block) result.erase(block->begin, block->end - block->begin);
  return result;
}

std::string KimiHookTables::installingManagedHooks(std::string_view text,
                                                   const std::vector<std::string>& events) const {
  std::string result = removingManagedHooks(text);
  if (!result.empty() && !result.ends_with('\n')) result += '\n';
  if (!result.empty() && !result.ends_with("\n\n")) result += '\n';
  const std::string command = nlohmann::json(managedCommand_).dump();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) result += '\n';
    result += "[[hooks]]\n" + std::string(kComment) + "\nevent = " + nlohmann::json(events[i]).dump() +
              "\ncommand = " + command + "\ntimeout = 5\n";
  }
  return result;
}

}  // namespace tovix::agents
