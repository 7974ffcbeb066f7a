#pragma once

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// A thin linear progress bar across the width offered, filled to `fraction`
// (0 to 1) in `tint`.
struct PanelProgressBar {
  double fraction = 0;
  ui::Color tint;

  static constexpr double kHeight = 4;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
