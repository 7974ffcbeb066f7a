#pragma once

namespace tovix::dashboard {

// The overlay side's spacing steps, in points.
struct TovixSpace {
  TovixSpace() = delete;

  static constexpr double xs = 4;
  static constexpr double sm = 8;
  static constexpr double md = 12;
};

}  // namespace tovix::dashboard
