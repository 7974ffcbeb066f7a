#include "dashboard/kit/window_stepper_input.h"

#include <algorithm>
#include <cstdlib>

namespace tovix::dashboard {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitBudget(WindowStepperRange range) {
  const long long widest = std::max(std::llabs(range.lower), std::llabs(range.upper));
  return std::to_string(widest).size();
}

}  // namespace

std::string WindowStepperInput::filtered(std::string_view text, WindowStepperRange range) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
  return digits.substr(0, digitBudget(range));
}

std::optional<long long> WindowStepperInput::number(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
  long long value = 0;
  for (char c : text.substr(0, 9)) value = value * 10 + (c - '0');
  return value;
}

}  // namespace tovix::dashboard
