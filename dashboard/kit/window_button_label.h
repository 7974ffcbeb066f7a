#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_button_size.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The standard content of a styled button: an optional leading symbol, the
// title, an optional trailing symbol and an optional shortcut key cap. `size`
// sets the symbol sizes; the title's text style comes from the button style.
struct WindowButtonLabel {
  std::string title;
  std::optional<std::string> systemImage;
  std::optional<std::string> trailingSystemImage;
  std::optional<std::string> kbd;
  WindowButtonSize size = WindowButtonSize::regular;

  ui::View view() const;
};

}  // namespace tovix::dashboard
