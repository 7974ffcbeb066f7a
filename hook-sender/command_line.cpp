#include "hook-sender/command_line.h"

#include <algorithm>
#include <array>

namespace tovix::hook_sender {

namespace {
constexpr std::array<std::string_view, 5> kKnownSources = {"claude-code", "codex-cli", "cursor", "grok-build",
                                                          "kimi-code"};
}  // namespace

std::optional<CommandLine> CommandLine::parse(std::span<const char* const> arguments, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument != "--source") {
      error = "unknown argument \"" + std::string(argument) + "\" (usage: hook-sender --source <agent id>)";
      return std::nullopt;
    }
    if (i + 1 == arguments.size()) {
      error = "--source needs an agent id";
      return std::nullopt;
    }
    const std::string_view id = arguments[++i];
    if (std::find(kKnownSources.begin(), kKnownSources.end(), id) == kKnownSources.end()) {
      error = "unknown agent id \"" + std::string(id) +
              "\" after --source (expected claude-code, codex-cli, cursor, grok-build or kimi-code)";
      return std::nullopt;
    }
    line.source = std::string(id);
  }
  return line;
}

}  // namespace tovix::hook_sender
