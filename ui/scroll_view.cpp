#include "ui/scroll_view.h"

#include <algorithm>
#include <memory>

#include "ui/layout_node.h"
#include "ui/state.h"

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
  const double shown = std::clamp(offset, 0.0, std::max(0.0, content.height - bounds.height));
  subviews.front().place({bounds.x + (bounds.width - content.width) / 2, bounds.y - shown}, open);
}

View ScrollView(View content, bool showsIndicators) {
  return WithState<double>(0, [content = std::move(content), showsIndicators](const State<double>& offset) {
    auto layout = std::make_shared<ScrollLayout>();
    layout->showsIndicators = showsIndicators;
    layout->offset = *offset;
    return CustomLayout(std::move(layout), {content})
        .clipShape({})
        .onScrollWheel([offset](Size delta, const LayoutNode& view) {
          const LayoutNode& area = view.content();
          const Rect shown = area.children().front()->frame();
          const double end = std::max(0.0, shown.height - area.frame().height);
          offset.set(std::clamp(area.frame().y - shown.y + delta.height, 0.0, end));
        });
  });
}

}  // namespace tovix::ui
