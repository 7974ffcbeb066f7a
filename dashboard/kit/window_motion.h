#pragma once

#include <optional>

#include "ui/animation.h"

namespace tovix::dashboard {

// The window's one timing curve: 0.08 seconds for press, hover and switch
// feedback, 0.2 seconds for page changes, selections and modals.
struct WindowMotion {
  WindowMotion() = delete;

  static constexpr double feedback = 0.08;
  static constexpr double change = 0.2;

  // The curve over `duration`, or none while the system asks for reduced motion.
  static std::optional<ui::Animation> animation(double duration, bool reduceMotion) {
    if (reduceMotion) return std::nullopt;
    return ui::Animation::timingCurve({0.65, 0.05}, {0.36, 1.0}, duration);
  }
};

}  // namespace tovix::dashboard
