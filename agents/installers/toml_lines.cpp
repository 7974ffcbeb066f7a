#include "agents/installers/toml_lines.h"

#include <algorithm>

namespace tovix::agents {

std::vector<TomlLine> tomlLines(std::string_view text) {
  std::vector<TomlLine> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t feed = text.find('\n', begin);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
    std::size_t textEnd = feed == std::string_view::npos ? text.size() : feed;
    if (feed != std::string_view::npos && textEnd > begin && text[textEnd - 1] == '\r') --textEnd;
    lines.push_back({begin, end, text.substr(begin, textEnd - begin)});
    begin = end;
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kWhite = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

std::optional<std::string> tomlTableHeader(std::string_view line) {
  const std::string_view code = trimmed(line.substr(0, line.find('#')));
  if (code.size() < 2 || code.front() != '[' || code.back() != ']') return std::nullopt;
  std::string header(code);
  std::erase_if(header, [](char c) { return c == ' ' || c == '\t'; });
  return header;
}

std::vector<std::string_view> nonEmptyLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    if (end > begin) lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

}  // namespace tovix::agents
