#pragma once

#include "ui/custom_layout.h"
#include "ui/view.h"

namespace tovix::ui {

// A vertically scrolling area: it takes the room offered, offers its content
// that width and an open height, and shows the content's top, cut to the area.
// The drawing backend scrolls it.
struct ScrollLayout final : Layout {
  bool showsIndicators = true;

  Size sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(Rect bounds, ProposedSize proposal, const LayoutSubviews& subviews) const override;
};

View ScrollView(View content, bool showsIndicators = true);

}  // namespace tovix::ui
