#pragma once

#include "ui/custom_layout.h"

namespace tovix::dashboard {

// Places a popover's card beside its source: below it unless only above fits,
// kept `margin` inside the window, with the arrow that points at the source
// on the card's near edge. Children: the card, the up arrow, the down arrow.
struct WindowPopoverPlacement final : ui::Layout {
  static constexpr double gap = 10;
  static constexpr double margin = 12;
  static constexpr double hidden = -10000;

  ui::Rect source;  // in the space of the layout's bounds, whose origin is its top-left corner

  explicit WindowPopoverPlacement(ui::Rect source) : source(source) {}

  ui::Size sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
  void placeSubviews(ui::Rect bounds, ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
};

}  // namespace tovix::dashboard
