#include "dashboard/kit/window_min_height_layout.h"

#include <algorithm>

namespace tovix::dashboard {

ui::Size WindowMinHeightLayout::sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const {
  if (subviews.empty()) return {};
  const ui::LayoutSubview& child = subviews.front();
  const double natural = child.sizeThatFits({proposal.width, std::nullopt}).height;
  const double height = std::max(minHeight, natural);
  const ui::Size answer = child.sizeThatFits({proposal.width, height});
  return {proposal.width.value_or(answer.width), std::max(height, answer.height)};
}

void WindowMinHeightLayout::placeSubviews(ui::Rect bounds, ui::ProposedSize, const ui::LayoutSubviews& subviews) const {
  if (subviews.empty()) return;
  subviews.front().place(bounds.origin(), {bounds.width, bounds.height});
}

}  // namespace tovix::dashboard
