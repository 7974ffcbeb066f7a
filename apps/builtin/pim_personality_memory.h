#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovix::apps {

// What the personality remembers of one day, kept in the app's storage as
// JSON: {"dayKey": "2025-3-7", "rules": {id: {"count": n, "lastAt": iso}},
// "recent": [input, ...]}.
struct PimPersonalityMemory {
  struct RuleState {
    std::int64_t count = 0;
    std::optional<std::string> lastAt;  // ISO 8601 in UTC, whole seconds
    bool operator==(const RuleState&) const = default;
  };

  std::string dayKey;
  std::map<std::string, RuleState> rules;
  std::vector<std::string> recent;  // oldest first

  std::string encode() const;
  // Nothing unless the bytes are a JSON object with a text "dayKey". Inside
  // one, what cannot be read reads as empty: a malformed "rules" or "recent"
  // as none, a count that is not a finite number as 0 (a fraction is cut,
  // a number beyond 64 bits saturates), a "lastAt" that is not text as absent.
  static std::optional<PimPersonalityMemory> decode(const std::string& bytes);

  bool operator==(const PimPersonalityMemory&) const = default;
};

}  // namespace tovix::apps
