#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::dashboard {

// The dashboard's vertical scroll area. It takes all the room offered; with
// `fillsViewport` its content is at least as tall as that room, so a spacer in
// the content can push a footer to the bottom. In snapshot mode nothing
// scrolls and the content is cut to the room.
struct WindowScroll {
  bool fillsViewport = false;
  bool showsIndicators = true;
  std::function<ui::View()> content;

  ui::View view() const;
};

}  // namespace tovix::dashboard
