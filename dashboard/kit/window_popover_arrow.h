#pragma once

#include <array>

#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The tip that points from a floating card to its source: a white 14-point
// square turned by 45 degrees, centred on the card's edge.
struct WindowPopoverArrow {
  ui::Edge pointing = ui::Edge::top;

  // The two sides of the unturned square that meet at the tip, as a line
  // through three points (origin top-left, y down), which continue the card's
  // edge into the tip.
  std::array<ui::Point, 3> edgeLine() const;

  ui::View view() const;
};

}  // namespace tovix::dashboard
