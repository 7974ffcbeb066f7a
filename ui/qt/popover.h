#pragma once

#include "ui/qt/view_window.h"

namespace tovix::ui {

// A panel that points at part of another window: below it, or above when the
// screen has no room below. A click outside it or Escape closes it.
class Popover {
 public:
  Popover(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size);

  ViewWindow& window() { return window_; }
  // `anchor` is in `parent`'s coordinates.
  void show(QWidget& parent, Rect anchor);
  void close();

 private:
  ViewWindow window_;
};

}  // namespace tovix::ui
