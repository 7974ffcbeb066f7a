#pragma once

#include <functional>

#include "ui/color.h"
#include "ui/views.h"

namespace tovix::dashboard {

// The overlay side's quiet button: its label in the tint on a light chip-coloured plate that darkens while held.
// No hover or disabled look of its own.
struct TertiaryButtonStyle {
  ui::Color tint;

  ui::View makeBody(const ui::ButtonConfiguration& configuration) const;
  ui::View button(ui::View label, std::function<void()> action) const;
};

}  // namespace tovix::dashboard
