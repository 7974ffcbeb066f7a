#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// `hook-sender [--source <agent id>]` or `hook-sender --help`. The id names
// the agent whose hook configuration runs the program; it is one of a fixed
// set, so it can be put into the JSON body without escaping.
struct CommandLine {
  std::optional<std::string> source;
  bool help = false;  // print usage() and do nothing else

  // The arguments after the program name. Nothing, and the reason in `error`,
  // when an argument is unknown, the value is missing or the id is not one we know.
  static std::optional<CommandLine> parse(std::span<const char* const> arguments, std::string& error);

  // What --help prints.
  static std::string usage();
};

}  // namespace tovix::hook_sender
