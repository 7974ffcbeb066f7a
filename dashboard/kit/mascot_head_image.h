#pragma once

#include "dashboard/kit/window_art_name.h"
#include "dashboard/kit/window_image_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A mascot's head in a circle `size` across, cropped from `thumbnail`; the
// `fallback` art shows instead when there is no picture, and in snapshot mode
// for a remote one.
struct MascotHeadImage {
  WindowImageSource thumbnail;
  WindowArtName fallback = WindowArtName::slot;
  double size = 32;

  ui::View view() const;
};

}  // namespace tovix::dashboard
