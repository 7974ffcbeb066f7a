#include "ui/scroll_view.h"

namespace tovix::ui {

Size ScrollLayout::sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const {
  Size ideal;
  if (!subviews.empty() && (!proposal.width || !proposal.height)) {
    ideal = subviews.front().sizeThatFits({proposal.width, std::nullopt});
  }
  return {proposal.width.value_or(ideal.width), proposal.height.value_or(ideal.height)};
}

void ScrollLayout::placeSubviews(Rect bounds, ProposedSize, const LayoutSubviews& subviews) const {
  if (subviews.empty()) return;
  const ProposedSize open{bounds.width, std::nullopt};
  const Size content = subviews.front().sizeThatFits(open);
  subviews.front().place({bounds.x + (bounds.width - content.width) / 2, bounds.y}, open);
}

View ScrollView(View content, bool showsIndicators) {
  auto layout = std::make_shared<ScrollLayout>();
  layout->showsIndicators = showsIndicators;
  return CustomLayout(std::move(layout), {std::move(content)}).clipShape({});
}

}  // namespace tovix::ui
