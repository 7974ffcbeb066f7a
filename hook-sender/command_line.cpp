#include "hook-sender/command_line.h"

#include <algorithm>
#include <array>

namespace tovix::hook_sender {

namespace {
constexpr std::array<std::string_view, 5> kKnownSources = {"claude-code", "codex-cli", "cursor", "grok-build",
                                                          "kimi-code"};
constexpr std::string_view kKnownSourceList = "claude-code, codex-cli, cursor, grok-build or kimi-code";
}  // namespace

std::optional<CommandLine> CommandLine::parse(std::span<const char* const> arguments, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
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
      error = "unknown agent id \"" + std::string(id) + "\" after --source (expected " + std::string(kKnownSourceList) +
              ")";
      return std::nullopt;
    }
    line.source = std::string(id);
  }
  return line;
}

std::string CommandLine::usage() {
  return "usage: hook-sender [--source <agent id>]\n"
         "\n"
         "Hands the hook event JSON on standard input to Tovix at the port and with\n"
         "the token in ~/.tovix-desktop. For a permission request it waits for the\n"
         "user's answer and writes it to standard output for the agent.\n"
         "\n"
         "  --source <agent id>  the agent that runs the hook: " +
         std::string(kKnownSourceList) + "\n  --help               print this and exit\n";
}

}  // namespace tovix::hook_sender
