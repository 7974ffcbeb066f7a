#include "ui/scroll_view.h"

#include <algorithm>
#include <memory>

#include "ui/effects.h"
#include "ui/layout_node.h"
#include "ui/preference_layer.h"
#include "ui/state.h"
#include "ui/views.h"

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

namespace {

constexpr double indicatorWidth = 3;
constexpr double indicatorInset = 2;
constexpr double shortestIndicator = 20;

// A thin bar along the trailing edge of a scrolled area whose content is
// taller than it, as long against the area as the area is against the
// content, and as far down as the area is scrolled; nothing otherwise.
View indicator(const LayoutNode& clipped) {
  const LayoutNode& area = clipped.content();
  const Rect frame = area.frame();
  const Rect shown = area.children().front()->frame();
  if (shown.height <= frame.height || frame.height <= 0) return ZStack({});
  const double length = std::max(shortestIndicator, frame.height * frame.height / shown.height);
  const double travel = (frame.y - shown.y) / (shown.height - frame.height);
  const View bar = Capsule()
                       .foregroundColor(Color::black().withOpacity(0.35))
                       .frame(FixedFrame{.width = indicatorWidth, .height = length})
                       .offset(-indicatorInset, std::clamp(travel, 0.0, 1.0) * (frame.height - length));
  return allowsHitTesting(
      bar.frame(FlexibleFrame{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topTrailing()}),
      false);
}

}  // namespace

View ScrollView(View content, bool showsIndicators) {
  return WithState<double>(0, [content = std::move(content), showsIndicators](const State<double>& offset) {
    auto layout = std::make_shared<ScrollLayout>();
    layout->showsIndicators = showsIndicators;
    layout->offset = *offset;
    View scrolled = CustomLayout(std::move(layout), {content}).clipShape({});
    if (showsIndicators) scrolled = overlayFromLayout(scrolled, indicator);
    return scrolled.onScrollWheel([offset](Size delta, const LayoutNode& view) {
      const LayoutNode& area = view.content();
      const Rect shown = area.children().front()->frame();
      const double end = std::max(0.0, shown.height - area.frame().height);
      offset.set(std::clamp(area.frame().y - shown.y + delta.height, 0.0, end));
    });
  });
}

}  // namespace tovix::ui
