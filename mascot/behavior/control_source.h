#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::mascot {

// Who originated a control item (a toast, an interaction): the raw source
// trimmed of white space and line breaks, or `fallback` when there is none.
class ControlSource {
 public:
  ControlSource(std::optional<std::string_view> raw, std::string_view fallback);

  const std::string& value() const { return value_; }
  // Whether the value names the Codex agent, in any of its spellings.
  bool isCodexAgent() const;

  bool operator==(const ControlSource&) const = default;

 private:
  std::string value_;
};

}  // namespace tovix::mascot
