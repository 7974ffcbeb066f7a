#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::app {

// A small square symbol button of the menu-bar panel's header, on a chip-coloured plate while the pointer is over it.
struct MenuBarChipIconButton {
  std::string systemName;
  std::string accessibilityLabel;
  std::function<void()> action;

  ui::View body() const;
};

}  // namespace tovix::app
