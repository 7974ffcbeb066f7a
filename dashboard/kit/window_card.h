#pragma once

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_space.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A panel that groups a page's content: it takes the whole width offered (and,
// with `fillsHeight`, the whole height) and stacks its content at its top-left
// without spacing. The defaults are those of the usual white bordered card.
struct WindowCard {
  bool fillsHeight = false;
  ui::Color fill = WindowColor::white;
  bool bordered = true;
  double radius = WindowRadius::card;
  bool clips = true;
  ui::EdgeInsets padding{WindowSpace::cardV, WindowSpace::cardH, WindowSpace::cardV, WindowSpace::cardH};
  std::vector<ui::View> content;

  ui::View view() const;
};

}  // namespace tovix::dashboard
