#pragma once

#include "platform/display_color.h"

namespace tovix::ui {

// An sRGB colour with components from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;

  static constexpr Color rgb8(int r, int g, int b, double opacity = 1) {
    return {r / 255.0, g / 255.0, b / 255.0, opacity};
  }
  static constexpr Color from(platform::DisplayColor color) {
    return rgb8(color.red, color.green, color.blue, color.opacity);
  }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr Color withOpacity(double o) const { return {red, green, blue, o}; }
  bool operator==(const Color&) const = default;
};

}  // namespace tovix::ui
