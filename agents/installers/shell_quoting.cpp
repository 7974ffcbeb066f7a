#include "agents/installers/shell_quoting.h"

namespace tovix::agents {

std::string shellQuoted(std::string_view word) {
  constexpr std::string_view kSpecial = " \t\n'\"\\`$&;()<>|*?[]{}!";
  if (word.find_first_of(kSpecial) == std::string_view::npos) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shellCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words) {
    if (!line.empty()) line += ' ';
    line += shellQuoted(word);
  }
  return line;
}

}  // namespace tovix::agents
