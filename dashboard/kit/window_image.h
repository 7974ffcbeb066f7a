#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/window_image_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class WindowContentMode { fit, fill };

// A picture from `source`, resizable, taking the size its frame gives it. The
// drawing backend loads it and keeps its aspect ratio by `contentMode`; the
// placeholder (clear by default) shows where there is no picture.
struct WindowImage {
  WindowImageSource source;
  WindowContentMode contentMode = WindowContentMode::fit;
  std::optional<ui::View> placeholder;

  ui::View view() const;
};

// The resource name the backend loads a built-in art from.
std::string resourceName(WindowArtName art);

}  // namespace tovix::dashboard
