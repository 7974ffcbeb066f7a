#include "dashboard/kit/window_focus_ring.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View focusRingOutline(double radius, ui::EdgeInsets outset) {
  const ui::Shape outline{ui::ShapeKind::roundedRectangle, radius, true};
  return ui::StrokeBorder(outline, 2)
      .foregroundColor(WindowColor::orange)
      .padding({-outset.top, -outset.leading, -outset.bottom, -outset.trailing});
}

ui::View windowFocusRing(const ui::View& view, double radius, bool isFocused) {
  if (!isFocused) return view;
  return view.overlay(focusRingOutline(radius + 2, ui::EdgeInsets::on(ui::Edges::all(), 3)));
}

}  // namespace tovix::dashboard
