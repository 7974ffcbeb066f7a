#include "dashboard/kit/window_columns.h"

#include <algorithm>
#include <cmath>

namespace tovix::dashboard {

namespace {

double gaps(double spacing, std::size_t count) { return count > 1 ? spacing * static_cast<double>(count - 1) : 0; }

double shrinkable(const WindowColumn& column) { return std::max(0.0, column.width - column.min); }

}  // namespace

std::vector<double> WindowColumns::widths(std::optional<double> width, std::size_t count) const {
  std::vector<WindowColumn> effective;
  for (std::size_t i = 0; i < count; ++i) {
    effective.push_back(i < columns.size() ? columns[i] : WindowColumn::flexible(0));
  }
  std::vector<double> result;
  if (!width) {
    for (const auto& c : effective) result.push_back(c.kind == WindowColumn::Kind::fixed ? c.width : c.min);
    return result;
  }

  const double available = *width - gaps(spacing, count);
  double fixedTotal = 0;
  double flexibleMinimum = 0;
  double shrinkableTotal = 0;
  std::size_t flexibleCount = 0;
  for (const auto& c : effective) {
    if (c.kind == WindowColumn::Kind::fixed) {
      fixedTotal += c.width;
      shrinkableTotal += shrinkable(c);
    } else {
      flexibleMinimum += c.min;
      ++flexibleCount;
    }
  }

  if (available >= fixedTotal + flexibleMinimum) {
    const double share = flexibleCount == 0 ? 0 : (available - fixedTotal) / static_cast<double>(flexibleCount);
    for (const auto& c : effective) {
      result.push_back(c.kind == WindowColumn::Kind::fixed ? c.width : std::max(c.min, share));
    }
    return result;
  }

  const double deficit = fixedTotal + flexibleMinimum - available;
  const double fraction = shrinkableTotal == 0 ? 0 : std::min(1.0, deficit / shrinkableTotal);
  for (const auto& c : effective) {
    result.push_back(c.kind == WindowColumn::Kind::fixed ? std::floor(c.width - fraction * shrinkable(c)) : c.min);
  }
  return result;
}

ui::Size WindowColumns::sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const {
  const std::vector<double> w = widths(proposal.width, subviews.size());
  double height = 0;
  if (proposal.height) {
    height = *proposal.height;
  } else {
    for (std::size_t i = 0; i < subviews.size(); ++i) {
      height = std::max(height, subviews[i].sizeThatFits({w[i], std::nullopt}).height);
    }
  }
  double width = 0;
  if (proposal.width) {
    width = *proposal.width;
  } else {
    for (double one : w) width += one;
    width += gaps(spacing, subviews.size());
  }
  return {width, height};
}

void WindowColumns::placeSubviews(ui::Rect bounds, ui::ProposedSize, const ui::LayoutSubviews& subviews) const {
  const std::vector<double> w = widths(bounds.width, subviews.size());
  double x = bounds.x;
  for (std::size_t i = 0; i < subviews.size(); ++i) {
    subviews[i].place({x, bounds.y}, {w[i], bounds.height});
    x += w[i] + spacing;
  }
}

}  // namespace tovix::dashboard
