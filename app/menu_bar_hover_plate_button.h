#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::app {

// A plain button of the menu-bar panel whose label sits on a chip-coloured plate while the pointer is over it.
struct MenuBarHoverPlateButton {
  ui::View label;
  std::function<void()> action;
  std::string accessibilityLabel;

  ui::View body() const;
};

}  // namespace tovix::app
