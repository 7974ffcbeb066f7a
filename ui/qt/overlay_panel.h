#pragma once

#include "ui/qt/view_window.h"

namespace tovix::ui {

// A borderless, transparent window above all others on every desktop that
// never takes focus. Only what its view draws is part of the window: clicks
// anywhere else reach the windows below.
class OverlayPanel {
 public:
  OverlayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body);

  ViewWindow& window() { return window_; }
  void show();

 private:
  void reshape();

  ViewWindow window_;
};

}  // namespace tovix::ui
