#pragma once

#include "ui/qt/view_window.h"

namespace tovix::ui {

// A panel over the top of its parent window, centred across it; the parent
// takes no input until the sheet is dismissed.
class Sheet {
 public:
  Sheet(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size);

  ViewWindow& window() { return window_; }
  void show(QWidget& parent);
  void dismiss();

 private:
  ViewWindow window_;
};

}  // namespace tovix::ui
