#pragma once

#include <functional>

#include "dashboard/kit/window_button_role.h"
#include "dashboard/kit/window_button_size.h"
#include "ui/views.h"

namespace tovix::dashboard {

// The kit's look for a push button: a role, a size and whether it stretches to
// the width offered (chunky and flat looks only).
struct WindowButtonStyle {
  WindowButtonRole role = WindowButtonRole::primary;
  WindowButtonSize size = WindowButtonSize::regular;
  bool fillsWidth = false;

  // The button's look in the environment it is placed in, following the
  // pointer's hover, which the body keeps as its own state.
  ui::View makeBody(const ui::ButtonConfiguration& configuration) const;
  // The look with the pointer's hover as given: `isHoveredLive` is its
  // current value and `setHoveredLive` stores a change.
  ui::View look(const ui::ButtonConfiguration& configuration, bool isHoveredLive,
                std::function<void(bool)> setHoveredLive = {}) const;
};

}  // namespace tovix::dashboard
