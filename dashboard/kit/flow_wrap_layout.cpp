#include "dashboard/kit/flow_wrap_layout.h"

#include <algorithm>

namespace tovix::dashboard {

std::vector<FlowWrapLayout::Row> FlowWrapLayout::arrange(double width, const ui::LayoutSubviews& subviews) const {
  std::vector<Row> rows;
  Row current;
  for (std::size_t i = 0; i < subviews.size(); ++i) {
    const ui::Size size = subviews[i].sizeThatFits({});
    const double candidate = current.indices.empty() ? size.width : current.width + spacing + size.width;
    if (candidate > width && !current.indices.empty()) {
      rows.push_back(current);
      current = {};
    }
    current.width = current.indices.empty() ? size.width : current.width + spacing + size.width;
    current.height = std::max(current.height, size.height);
    current.indices.push_back(i);
  }
  if (!current.indices.empty()) rows.push_back(current);
  return rows;
}

ui::Size FlowWrapLayout::sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const {
  const std::vector<Row> rows = arrange(proposal.width.value_or(ui::infinity), subviews);
  double height = 0;
  double widest = 0;
  for (const Row& row : rows) {
    height += row.height;
    widest = std::max(widest, row.width);
  }
  if (!rows.empty()) height += spacing * static_cast<double>(rows.size() - 1);
  return {proposal.width.value_or(widest), height};
}

void FlowWrapLayout::placeSubviews(ui::Rect bounds, ui::ProposedSize, const ui::LayoutSubviews& subviews) const {
  double y = bounds.y;
  for (const Row& row : arrange(bounds.width, subviews)) {
    double x = bounds.x;
    for (std::size_t i : row.indices) {
      const ui::Size size = subviews[i].sizeThatFits({});
      subviews[i].place({x, y}, {size.width, size.height});
      x += size.width + spacing;
    }
    y += row.height + spacing;
  }
}

}  // namespace tovix::dashboard
