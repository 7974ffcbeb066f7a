#include "hook-sender/ascii_text.h"

namespace tovix::hook_sender {

std::string_view trimmed(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::optional<std::size_t> decimal(std::string_view text, std::size_t max) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    if (value > max) return std::nullopt;
  }
  return value;
}

}  // namespace tovix::hook_sender
