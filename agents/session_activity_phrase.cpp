#include "agents/session_activity_phrase.h"

#include <array>
#include <cstddef>
#include <vector>

#include "agents/last_path_component.h"
#include "platform/text.h"

namespace tovix::agents::SessionActivityPhrase {
namespace {

constexpr std::size_t kMaxDetailCharacters = 60;
constexpr std::array<std::string_view, 6> kShellTools = {"bash",    "shell",   "exec_command",
                                                         "run_shell_command", "command", "terminal"};
constexpr std::array<std::string_view, 5> kSkippedLeadingWords = {"sudo", "env", "time", "exec", "command"};

std::string_view firstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  std::size_t start = text.find_first_not_of(separators);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(separators, start);
    words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
  }
  return words;
}

std::string fileName(std::string_view path) {
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(path);
  std::string name = lastPathComponent(trimmed);
  return name.empty() ? std::string(trimmed) : name;
}

// A string as it is; a list's string elements joined with spaces.
std::optional<std::string> commandText(const AnyCodable* value) {
  if (value == nullptr) return std::nullopt;
  if (const auto text = value->stringValue()) return std::string(*text);
  if (value->kind() != AnyCodable::Kind::list) return std::nullopt;
  std::optional<std::string> joined;
  for (const auto& element : value->json()) {
    if (!element.is_string()) continue;
    joined = joined ? *joined + " " + element.get<std::string>() : element.get<std::string>();
  }
  return joined;
}

bool isSkippedLeadingWord(std::string_view word) {
  if (word.find('=') != std::string_view::npos) return true;
  for (const auto skipped : kSkippedLeadingWords)
    if (word == skipped) return true;
  return false;
}

// The byte length of the first `count` UTF-8 characters, or nothing when the
// text has no more than `count`.
std::optional<std::size_t> prefixLength(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == count) return i;
    ++characters;
  }
  return std::nullopt;
}

bool isShellTool(std::string_view lowercasedToolName) {
  for (const auto tool : kShellTools)
    if (lowercasedToolName == tool) return true;
  return false;
}

}  // namespace

std::optional<std::string> detail(const std::optional<std::string>& toolName,
                                  const std::optional<AnyCodable::Map>& toolInput) {
  if (!toolName || !toolInput) return std::nullopt;
  if (!isShellTool(platform::lowercasedForMatching(*toolName))) return std::nullopt;
  auto command = toolInput->find("command");
  if (command == toolInput->end()) command = toolInput->find("cmd");
  const auto text = commandText(command == toolInput->end() ? nullptr : &command->second);
  if (!text) return std::nullopt;
  return clean(commandSummary(*text));
}

std::optional<std::string> commandSummary(std::string_view command) {
  std::string_view line = firstLine(platform::trimWhitespaceAndNewlines(command));
  if (const auto andAnd = line.rfind("&&"); andAnd != std::string_view::npos) line = line.substr(andAnd + 2);
  if (const auto semicolon = line.rfind(';'); semicolon != std::string_view::npos) line = line.substr(semicolon + 1);
  line = line.substr(0, line.find('|'));

  auto words = splitWords(line, " \t\n\r\v\f");
  std::size_t first = 0;
  while (first < words.size() && isSkippedLeadingWord(words[first])) ++first;
  if (first == words.size()) return std::nullopt;

  std::string summary = fileName(words[first]);
  if (summary.empty()) return std::nullopt;
  if (first + 1 < words.size() && !words[first + 1].starts_with('-')) {
    const std::string_view subcommand = words[first + 1];
    summary += " " + fileName(subcommand);
    if ((subcommand == "run" || subcommand == "exec") && first + 2 < words.size() &&
        !words[first + 2].starts_with('-'))
      summary += " " + fileName(words[first + 2]);
  }
  return summary;
}

std::optional<std::string> clean(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string joined;
  for (const auto word : splitWords(firstLine(platform::trimWhitespaceAndNewlines(*text)), " \t")) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  if (joined.empty()) return std::nullopt;
  if (prefixLength(joined, kMaxDetailCharacters))
    joined = joined.substr(0, *prefixLength(joined, kMaxDetailCharacters - 1)) + "…";
  return joined;
}

}  // namespace tovix::agents::SessionActivityPhrase
