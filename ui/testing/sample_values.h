#pragma once

#include "ui/color.h"
#include "ui/environment.h"

namespace tovix::ui::testing {

// The environment and colours the view tests lay out and draw with.
inline const Environment tenPoint{.font = Font{"", 10}};
inline const Color red = Color::rgb8(255, 0, 0);
inline const Color blue = Color::rgb8(0, 0, 255);

}  // namespace tovix::ui::testing
