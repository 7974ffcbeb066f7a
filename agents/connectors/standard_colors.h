#pragma once

#include "ui/color.h"

namespace tovix::agents {

// The desktop's standard accent colours that some agents are shown in.
struct StandardColors {
  StandardColors() = delete;
  static constexpr ui::Color green = ui::Color::rgb8(52, 199, 89);
  static constexpr ui::Color purple = ui::Color::rgb8(175, 82, 222);
};

}  // namespace tovix::agents
