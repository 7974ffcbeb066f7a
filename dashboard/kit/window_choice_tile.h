#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A large selectable tile: an icon above a title and an optional subtitle,
// filling the width offered at an exact height. Pages put it in a plain button.
struct WindowChoiceTile {
  std::string title;
  std::optional<std::string> subtitle;
  bool isSelected = false;
  double height = 100;
  ui::View icon;

  ui::View view() const;
};

}  // namespace tovix::dashboard
