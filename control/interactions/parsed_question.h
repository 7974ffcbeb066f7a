#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovix::control {

struct ParsedOption {
  std::string label;
  std::optional<std::string> description;
  bool operator==(const ParsedOption&) const = default;
};

// One question of a question request, with its options in the order given.
struct ParsedQuestion {
  std::string question;
  std::optional<std::string> header;
  std::vector<ParsedOption> options;
  bool multiSelect = false;
  bool operator==(const ParsedQuestion&) const = default;
};

}  // namespace tovix::control
