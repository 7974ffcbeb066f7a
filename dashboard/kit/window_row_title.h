#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A row's name with an optional muted subtitle under it, each on one line.
struct WindowRowTitle {
  std::string name;
  std::optional<std::string> subtitle;
  ui::Color nameColor = WindowColor::ink;

  ui::View view() const;
};

}  // namespace tovix::dashboard
