#pragma once

#include "ui/view.h"

namespace tovix::dashboard {

// The kit's mark for the chosen item: an ink circle `size` across with a white tick.
struct WindowCheckBadge {
  double size = 16;

  ui::View view() const;
};

}  // namespace tovix::dashboard
