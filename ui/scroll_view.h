#pragma once

#include "ui/custom_layout.h"
#include "ui/view.h"

namespace tovix::ui {

// A vertically scrolling area: it takes the room offered, offers its content
// that width and an open height, and shows the content from `offset` points
// below its top, cut to the area. An offset past either end shows that end.
struct ScrollLayout final : Layout {
  bool showsIndicators = true;
  double offset = 0;

  Size sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(Rect bounds, ProposedSize proposal, const LayoutSubviews& subviews) const override;
};

// Scrolls with the wheel or touchpad over it, and keeps where it was scrolled
// to while its window shows it. With indicators, a thin bar at the trailing
// edge shows how much of a taller content is in view, and where.
View ScrollView(View content, bool showsIndicators = true);

}  // namespace tovix::ui
