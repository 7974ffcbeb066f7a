#pragma once

#include <array>
#include <string_view>

#include "ui/font.h"

namespace tovix::dashboard {

// Face names of the brand typeface, which the application registers at launch,
// and of the monospaced family that replaces it in monospaced styles.
struct WindowFonts {
  WindowFonts() = delete;

  static constexpr std::array<std::string_view, 5> bricolageInstances = {
      "BricolageGrotesque-Regular", "BricolageGrotesque-Medium", "BricolageGrotesque-SemiBold",
      "BricolageGrotesque-Bold", "BricolageGrotesque-ExtraBold"};

  // The generic family that the system's font configuration resolves to its
  // monospaced font.
  static constexpr std::string_view systemMonospaced = "monospace";

  // The face drawn for `weight`: the brand typeface has no Heavy or Black face,
  // so both take ExtraBold, and weights below Medium take Regular.
  static constexpr std::string_view bricolage(ui::FontWeight weight) {
    switch (weight) {
      case ui::FontWeight::heavy:
      case ui::FontWeight::black:
        return bricolageInstances[4];
      case ui::FontWeight::bold:
        return bricolageInstances[3];
      case ui::FontWeight::semibold:
        return bricolageInstances[2];
      case ui::FontWeight::medium:
        return bricolageInstances[1];
      default:
        return bricolageInstances[0];
    }
  }
};

}  // namespace tovix::dashboard
