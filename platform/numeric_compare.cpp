#include "platform/numeric_compare.h"

#include <cstddef>

namespace tovix::platform {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the run of digits at the start of `text` off it, without its leading zeros.
std::string_view takeDigitRun(std::string_view& text) {
  std::size_t end = 0;
  while (end < text.size() && isDigit(text[end])) ++end;
  std::string_view run = text.substr(0, end);
  text.remove_prefix(end);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}

}  // namespace

std::strong_ordering compareNumerically(std::string_view left, std::string_view right) {
  while (!left.empty() && !right.empty()) {
    if (isDigit(left.front()) && isDigit(right.front())) {
      const std::string_view a = takeDigitRun(left);
      const std::string_view b = takeDigitRun(right);
      // Without leading zeros, the longer run is the larger number.
      if (a.size() != b.size()) return a.size() <=> b.size();
      if (const auto order = a.compare(b) <=> 0; order != 0) return order;
      continue;
    }
    const auto a = static_cast<unsigned char>(left.front());
    const auto b = static_cast<unsigned char>(right.front());
    if (a != b) return a <=> b;
    left.remove_prefix(1);
    right.remove_prefix(1);
  }
  return left.size() <=> right.size();
}

}  // namespace tovix::platform
