#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A time with an optional caption above it, right-aligned, always at its
// ideal size so the row never truncates it.
struct WindowRowTime {
  std::string time;
  std::optional<std::string> caption;

  ui::View view() const;
};

}  // namespace tovix::dashboard
