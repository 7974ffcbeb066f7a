#pragma once

#include "dashboard/kit/window_art_name.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A square piece of built-in art, fitted and centred in `size` by `size`.
struct WindowRowObject {
  WindowArtName art;
  double size = 40;

  ui::View view() const;
};

}  // namespace tovix::dashboard
