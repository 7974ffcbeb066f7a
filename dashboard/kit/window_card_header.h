#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A card's title row, 30 points tall: the title, an optional muted meta text
// that gives way first when room is short, and trailing controls at the right.
struct WindowCardHeader {
  std::string title;
  std::optional<std::string> meta;
  std::optional<ui::View> trailing;

  ui::View view() const;
};

}  // namespace tovix::dashboard
