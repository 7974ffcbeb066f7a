#pragma once

#include <string>

#include "dashboard/kit/window_color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The small upper-case label over a group of rows or tiles, optionally under a
// hairline 10 points above it.
struct WindowSectionLabel {
  std::string text;
  bool divided = false;
  ui::Color color = WindowColor::muted;

  ui::View view() const;
};

}  // namespace tovix::dashboard
