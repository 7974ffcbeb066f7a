#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovix::agents {

// A word as a POSIX shell reads it back: unchanged when it holds none of
// the shell's special characters (space, tab, line feed, quotes, backslash,
// backquote and $&;()<>|*?[]{}!), else in single quotes with each ' inside
// written as '\''.
std::string shellQuoted(std::string_view word);

// The words shell-quoted and joined by single spaces.
std::string shellCommandLine(const std::vector<std::string>& words);

}  // namespace tovix::agents
