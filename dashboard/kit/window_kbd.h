#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_kbd_style.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A keyboard shortcut drawn as one rounded key cap, exactly `height` tall and
// as wide as its text plus padding.
struct WindowKbd {
  std::string text;
  double height = 20;
  std::optional<WindowKbdStyle> style;  // absent: the environment's windowKbdStyle

  ui::View view() const;
  // The cap in `effective` colouring, whatever the environment says.
  ui::View view(WindowKbdStyle effective) const;
};

}  // namespace tovix::dashboard
