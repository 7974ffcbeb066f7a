#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "agents/any_codable.h"

namespace tovix::agents {

// Short texts that say what an agent is doing with a tool. So far only the
// detail of shell tools: the program and subcommand of the command run.
namespace SessionActivityPhrase {

// The detail of one tool use, at most 60 characters; nothing when the tool
// name or input is absent or the tool has no detail.
std::optional<std::string> detail(const std::optional<std::string>& toolName,
                                  const std::optional<AnyCodable::Map>& toolInput);

// The program and its subcommand: "FOO=1 sudo npm run build --prod" gives
// "npm run build", "cd app && git commit -m x | tee" gives "git commit".
std::optional<std::string> commandSummary(std::string_view command);

// The first line with runs of spaces and tabs collapsed, cut to 59
// characters and "…" when longer than 60; nothing when that leaves no text.
std::optional<std::string> clean(const std::optional<std::string>& text);

}  // namespace SessionActivityPhrase

}  // namespace tovix::agents
