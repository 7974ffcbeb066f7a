#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dashboard/kit/window_art_name.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A compact selectable tile of a ready-made choice: one or two pictures
// beside a title and an optional subtitle, 52 points tall, as wide as its
// content. Pages put it in a plain button.
struct WindowPreset {
  std::string title;
  std::optional<std::string> subtitle;
  std::vector<WindowArtName> arts;  // only the first two are shown
  bool isSelected = false;

  ui::View view() const;
};

}  // namespace tovix::dashboard
