#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::agents {

// The line-by-line view of a TOML file that the installers edit it through:
// lines end at line feeds (a carriage return before one belongs to the line
// end), and a line is a table header when its text before any "#", trimmed,
// is in brackets.
struct TomlLine {
  std::size_t begin = 0;
  // Behind the line end, or the end of the text.
  std::size_t end = 0;
  std::string_view text;
};

std::vector<TomlLine> tomlLines(std::string_view text);

// White space at both ends removed.
std::string_view trimmed(std::string_view text);

// The header of a table header line without comment, surrounding white
// space or inner spaces and tabs ("[ cli ]" gives "[cli]"); nothing for any
// other line.
std::optional<std::string> tomlTableHeader(std::string_view line);

// The non-empty lines, split at any line break.
std::vector<std::string_view> nonEmptyLines(std::string_view text);

}  // namespace tovix::agents
