#include "mascot/behavior/decimal_text.h"

#include <array>
#include <charconv>

namespace tovix::mascot {

std::string decimalText(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.begin(), text.end(), value).ptr;
  std::string result(text.begin(), end);
  if (result.find_first_of(".eain") == std::string::npos) result += ".0";
  return result;
}

}  // namespace tovix::mascot
