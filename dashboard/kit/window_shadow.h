#pragma once

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The dashboard's drop shadows, from tightest to widest spread; each is ink at
// its own opacity, cast straight down.
enum class WindowShadow { railObject, stageProp, heldObject, floating, requestCard, popover };

ui::Color color(WindowShadow kind);
double blurRadius(WindowShadow kind);
double verticalOffset(WindowShadow kind);

// Adds the shadow `kind` to `view`.
ui::View windowShadow(const ui::View& view, WindowShadow kind);

}  // namespace tovix::dashboard
