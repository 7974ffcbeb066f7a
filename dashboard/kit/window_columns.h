#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "dashboard/kit/window_column.h"
#include "ui/custom_layout.h"

namespace tovix::dashboard {

// Places its children left to right, one per column, top-aligned and offered
// the row's full height. Children beyond the declared columns get flexible
// columns without a minimum.
struct WindowColumns final : ui::Layout {
  std::vector<WindowColumn> columns;
  double spacing = 0;

  WindowColumns(std::vector<WindowColumn> columns, double spacing) : columns(std::move(columns)), spacing(spacing) {}

  // One width per child; `width` absent asks for the columns' base widths.
  std::vector<double> widths(std::optional<double> width, std::size_t count) const;

  ui::Size sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
  void placeSubviews(ui::Rect bounds, ui::ProposedSize proposal, const ui::LayoutSubviews& subviews) const override;
};

}  // namespace tovix::dashboard
