#pragma once

#include <vector>

#include "ui/view.h"

namespace tovix::dashboard {

// A card's closing row of actions, left-aligned across the card, optionally
// under a hairline. It reports 2 points less height than it draws, so at the
// end of a card its items sit 2 points closer to the bottom edge.
struct WindowCardFooter {
  bool divided = true;
  double spacing = 10;
  std::vector<ui::View> content;

  ui::View view() const;
};

}  // namespace tovix::dashboard
