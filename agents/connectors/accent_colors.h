#pragma once

#include "platform/display_color.h"

namespace tovix::agents {

// The accent colours agents are shown in: the desktop's standard green,
// purple and blue, and the brand's orange.
struct AccentColors {
  AccentColors() = delete;
  static constexpr platform::DisplayColor green{52, 199, 89};
  static constexpr platform::DisplayColor purple{175, 82, 222};
  static constexpr platform::DisplayColor blue{0, 122, 255};
  static constexpr platform::DisplayColor brandOrange{249, 93, 2};
};

}  // namespace tovix::agents
