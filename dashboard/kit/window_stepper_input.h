#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::dashboard {

// A closed range of integers, both bounds included.
struct WindowStepperRange {
  int lower = 0;
  int upper = 0;

  bool contains(long long n) const { return lower <= n && n <= upper; }
  int clamped(long long n) const { return static_cast<int>(n < lower ? lower : n > upper ? upper : n); }
};

// What typing into a stepper's value keeps and reads.
struct WindowStepperInput {
  WindowStepperInput() = delete;

  // The ASCII digits of `text`, in order, no more than the widest bound has.
  static std::string filtered(std::string_view text, WindowStepperRange range);
  // The number `text` holds once trimmed of spaces and tabs; absent when it is
  // empty or holds anything but ASCII digits. Only the first 9 digits count.
  static std::optional<long long> number(std::string_view text);
};

}  // namespace tovix::dashboard
