#include "platform/number_description.h"

#include <array>
#include <charconv>

namespace tovix::platform {

std::string doubleDescription(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.begin(), text.end(), value).ptr;
  std::string result(text.begin(), end);
  if (result.find_first_of(".eain") == std::string::npos) result += ".0";
  return result;
}

}  // namespace tovix::platform
