#pragma once

#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The orange ring, 2 wide, drawn just inside an outline with `radius` corners
// that lies `outset` beyond the edges of the view it is placed over.
ui::View focusRingOutline(double radius, ui::EdgeInsets outset);

// Overlays the kit's focus ring on `view` while `isFocused`: corners of
// `radius` plus 2, from 1 to 3 points outside the view's edge.
ui::View windowFocusRing(const ui::View& view, double radius, bool isFocused);

}  // namespace tovix::dashboard
