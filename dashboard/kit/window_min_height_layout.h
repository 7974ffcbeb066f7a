#pragma once

#include "ui/custom_layout.h"

namespace tovix::dashboard {

// Makes its one child at least `minHeight` tall, offering it the extra height
// so a child that grows (a stack with a spacer) fills it.
struct WindowMinHeightLayout final : ui::Layout {
  double minHeight = 0;

  explicit WindowMinHeightLayout(double minHeight) : minHeight(minHeight) {}

  ui::Size sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
  void placeSubviews(ui::Rect bounds, ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
};

}  // namespace tovix::dashboard
