#pragma once

#include <string>
#include <string_view>

namespace tovix::hook_sender::testing {

// A test case's text as CTest may name it: letters, digits, ".", "-" and "_"
// kept, anything else shown as "_". Parameter structs print through this, so
// the listing carries no raw bytes or addresses.
inline std::string caseLabel(std::string_view text) {
  std::string label = text.empty() ? "(empty)" : std::string(text);
  for (char& c : label) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return label;
}

}  // namespace tovix::hook_sender::testing
