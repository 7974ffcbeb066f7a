#pragma once

#include <optional>

#include "dashboard/kit/window_button_preview.h"
#include "ui/views.h"

namespace tovix::dashboard {

// What a plain-styled button draws: its label as it is, a small press scale
// and the focus ring. It neither dims when disabled nor shows hover.
struct WindowPlainButtonBody {
  ui::ButtonConfiguration configuration;
  double focusRadius = 0;
  bool isEnabled = true;
  bool isFocused = false;
  std::optional<WindowButtonPreview> preview;

  ui::View body() const;
};

// For buttons whose label draws its own look; `focusRadius` is the corner
// radius of the shape the label draws.
struct WindowPlainButtonStyle {
  double focusRadius = 0;

  ui::View makeBody(const ui::ButtonConfiguration& configuration) const;
};

}  // namespace tovix::dashboard
