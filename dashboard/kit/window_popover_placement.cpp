#include "dashboard/kit/window_popover_placement.h"

namespace tovix::dashboard {

namespace {

void placeCentred(const ui::LayoutSubview& view, ui::Point centre) {
  const ui::Size size = view.sizeThatFits({});
  view.place({centre.x - size.width / 2, centre.y - size.height / 2}, {size.width, size.height});
}

}  // namespace

ui::Size WindowPopoverPlacement::sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews&) const {
  return {proposal.width.value_or(10), proposal.height.value_or(10)};
}

void WindowPopoverPlacement::placeSubviews(ui::Rect bounds, ui::ProposedSize,
                                           const ui::LayoutSubviews& subviews) const {
  if (subviews.size() != 3) return;
  const ui::Rect src{bounds.x + source.x, bounds.y + source.y, source.width, source.height};
  const double srcMaxY = src.y + src.height;
  const double srcMidX = src.x + src.width / 2;
  const double boundsMaxX = bounds.x + bounds.width;
  const double boundsMaxY = bounds.y + bounds.height;

  const ui::Size card = subviews[0].sizeThatFits({});
  const double w = card.width;
  const double h = card.height;
  const bool fitsBelow = srcMaxY + gap + h <= boundsMaxY - margin;
  const bool fitsAbove = bounds.y + margin <= src.y - gap - h;
  const bool below = fitsBelow || !fitsAbove;

  double x = srcMidX - w / 2;
  if (x <= bounds.x + margin) x = bounds.x + margin;
  if (boundsMaxX - margin - w < x) x = boundsMaxX - margin - w;
  const double y = below ? srcMaxY + gap : src.y - gap - h;
  subviews[0].place({x, y}, {w, h});

  double ax = srcMidX;
  if (ax < x + 20) ax = x + 20;
  if (ax > x + w - 20) ax = x + w - 20;
  const ui::Point shown{ax, below ? y : y + h};
  placeCentred(subviews[below ? 1 : 2], shown);
  placeCentred(subviews[below ? 2 : 1], {hidden, hidden});
}

}  // namespace tovix::dashboard
