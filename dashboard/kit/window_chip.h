#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_art_name.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class WindowChipStyle { plain, on, grey, onOrange };

// A small rounded label with an optional picture: a tag, or the face of a
// choice (`isPicker`, slightly larger). It has no action of its own.
struct WindowChip {
  std::string title;
  std::optional<WindowArtName> art;
  std::optional<std::string> file;  // a picture's address, shown instead of the art when both are present
  WindowChipStyle style = WindowChipStyle::plain;
  bool isPicker = false;
  bool isSelected = false;

  ui::View view() const;
};

}  // namespace tovix::dashboard
