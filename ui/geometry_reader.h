#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::ui {

// Takes all the room offered (none when asked for its ideal size) and shows the
// view `body` builds for the size it ends up with, at its top-leading corner.
View GeometryReader(std::function<View(Size)> body);

}  // namespace tovix::ui
