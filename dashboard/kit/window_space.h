#pragma once

namespace tovix::dashboard {

// The dashboard's spacing steps, in points.
struct WindowSpace {
  WindowSpace() = delete;

  static constexpr double xxs = 2;
  static constexpr double xs = 4;
  static constexpr double s = 6;
  static constexpr double sm = 8;
  static constexpr double m = 10;
  static constexpr double md = 12;
  static constexpr double gap = 14;
  static constexpr double lg = 16;
  static constexpr double cardV = 18;
  static constexpr double cardH = 20;
  static constexpr double xl = 24;
  static constexpr double xxl = 32;
  static constexpr double stageInset = 40;
};

}  // namespace tovix::dashboard
