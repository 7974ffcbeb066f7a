#pragma once

#include <optional>
#include <vector>

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// One row of a list in a card: a hairline above it unless it is the first,
// its items left to right, vertically centred in at least `minHeight`, and an
// optional 3-point coloured bar down its left edge.
struct WindowRow {
  bool isFirst = false;
  double minHeight = 0;
  std::optional<ui::Color> leadingEdge;
  std::vector<ui::View> content;

  ui::View view() const;
};

}  // namespace tovix::dashboard
