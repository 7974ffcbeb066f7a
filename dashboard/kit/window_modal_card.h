#pragma once

#include <optional>
#include <vector>

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The white floating card every centred modal is drawn in: exactly `width`
// wide, its content in one column, with an optional band along its top. Clicks
// on it never reach the backdrop behind it.
struct WindowModalCard {
  double width = 420;
  std::optional<ui::Color> accent;
  std::vector<ui::View> content;

  ui::View view() const;
};

}  // namespace tovix::dashboard
