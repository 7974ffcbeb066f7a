#pragma once

#include <cstddef>
#include <vector>

#include "ui/custom_layout.h"

namespace tovix::dashboard {

// Lays its children out left to right at their ideal sizes, starting a new
// line when the next one would pass the width; lines are packed to the leading
// edge, top-aligned, and `spacing` apart, as are neighbours on a line.
struct FlowWrapLayout final : ui::Layout {
  double spacing = 0;

  explicit FlowWrapLayout(double spacing) : spacing(spacing) {}

  ui::Size sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
  void placeSubviews(ui::Rect bounds, ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;

 private:
  struct Row {
    std::vector<std::size_t> indices;
    double width = 0;
    double height = 0;
  };

  std::vector<Row> arrange(double width, const ui::LayoutSubviews& subviews) const;
};

}  // namespace tovix::dashboard
