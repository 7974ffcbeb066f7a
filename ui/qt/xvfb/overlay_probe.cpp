// Opens a green window and, above it, the overlay panel drawing a red circle,
// then reports on standard output every click that either of them receives.
// The Xvfb test drives it with screenshots and synthetic clicks.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <iostream>

#include "ui/qt/font_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/overlay_panel.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"

namespace {

class WindowBelow : public QWidget {
 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->globalPosition().toPoint();
    std::cout << "below clicked at " << at.x() << "," << at.y() << std::endl;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tovix::ui;
  QApplication application(argc, argv);
  QtExecutor loop;
  FontLibrary fonts;
  ViewRenderer renderer(fonts);

  WindowBelow below;
  below.setWindowFlags(Qt::FramelessWindowHint);
  below.setAutoFillBackground(true);
  below.setPalette(QPalette(QColor(0, 255, 0)));
  below.setGeometry(0, 0, 400, 300);
  below.show();

  OverlayPanel overlay(loop, renderer, [] {
    return Circle()
        .foregroundColor(Color::rgb8(255, 0, 0))
        .frame({.width = 100, .height = 100})
        .onTapGesture([] { std::cout << "overlay tapped" << std::endl; });
  });
  overlay.window().widget().setGeometry(100, 50, 200, 200);
  overlay.orderFront();
  std::cout << "shown" << std::endl;
  return application.exec();
}
