#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::apps::panel {

// A plain button drawn by `face` from whether the pointer is over it; the
// hover starts false each time the button appears.
ui::View panelHoverButton(std::function<void()> action, std::function<ui::View(bool hovered)> face);

}  // namespace tovix::apps::panel
