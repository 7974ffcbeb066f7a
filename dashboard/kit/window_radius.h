#pragma once

namespace tovix::dashboard {

// The dashboard's corner radii, in points.
struct WindowRadius {
  WindowRadius() = delete;

  static constexpr double stage = 24;
  static constexpr double card = 20;
  static constexpr double flowCard = 28;
  static constexpr double requestCard = 24;
  static constexpr double floating = 18;
  static constexpr double tile = 16;
  static constexpr double item = 14;
  static constexpr double well = 12;
  static constexpr double control = 10;
  static constexpr double segment = 9;
  static constexpr double logo = 8;
  static constexpr double tag = 7;
  static constexpr double kbd = 6;
};

}  // namespace tovix::dashboard
