#pragma once

#include <cmath>
#include <limits>

namespace tovix::control {

// A priority as the arbiters rank it: one that is not a number ranks below
// every other, so orders stay consistent whatever a caller passes.
inline double rankingPriority(double priority) {
  return std::isnan(priority) ? -std::numeric_limits<double>::infinity() : priority;
}

}  // namespace tovix::control
