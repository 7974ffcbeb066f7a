#pragma once

#include "dashboard/constants/constants.h"

namespace tovix::dashboard {

// The overlay side's corner radii, in points.
struct TovixRadius {
  TovixRadius() = delete;

  static constexpr double control = Constants::cornerRadiusSmall;
  static constexpr double surface = Constants::cornerRadius;
};

}  // namespace tovix::dashboard
