// Opens a green window and, above it, overlay panels: one drawing a red
// circle with a yellow square attached beside it, and a blue one that takes
// the mouse only on its left half and may take keyboard focus. Reports on
// standard output every click, key and pointer press they receive and takes
// commands on standard input. The Xvfb test drives it with screenshots,
// synthetic input and those commands.

#include <QApplication>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <iostream>
#include <string>

#include "platform/x11_pointer_intent_source.h"
#include "ui/qt/font_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/screen_space.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"

namespace {

using namespace tovix;
using namespace tovix::ui;

class WindowBelow : public QWidget {
 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->globalPosition().toPoint();
    std::cout << "below clicked at " << at.x() << "," << at.y() << std::endl;
  }
};

View filled(Color color, double width, double height) {
  return Rectangle().foregroundColor(color).frame({.width = width, .height = height});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QtExecutor loop;
  FontLibrary fonts;
  ViewRenderer renderer(fonts);
  QtPanelWindowFactory panels(loop, renderer, [] { return false; });

  WindowBelow below;
  below.setWindowFlags(Qt::FramelessWindowHint);
  below.setAutoFillBackground(true);
  below.setPalette(QPalette(QColor(0, 255, 0)));
  below.setGeometry(0, 0, 400, 300);
  below.show();

  // Frames are in screen points, y up from the bottom of the 400 × 300 screen.
  const auto circle = panels.makePanel({100, 50, 200, 200});
  circle->setContent([] {
    return Circle()
        .foregroundColor(Color::rgb8(255, 0, 0))
        .frame({.width = 100, .height = 100})
        .onTapGesture([] { std::cout << "overlay tapped" << std::endl; });
  });
  const auto square = panels.makePanel({310, 220, 20, 20});
  square->setContent([] { return filled(Color::rgb8(255, 255, 0), 20, 20); });
  square->attach(*circle, PanelWindow::Ordering::above);

  const auto keyed = panels.makePanel({10, 20, 80, 80});
  keyed->setContent([] {
    return filled(Color::rgb8(0, 0, 255), 80, 80).onTapGesture([] { std::cout << "blue tapped" << std::endl; });
  });
  keyed->solidHitTest = [](Point at) { return at.x < 40; };
  keyed->onKeyDown = [](const KeyEvent& event) {
    std::cout << "key down " << event.keyCode << std::endl;
    return true;
  };
  keyed->setAllowsKeyboardFocus(true);

  circle->orderFront();
  square->orderFront();
  keyed->orderFront();
  keyed->startMousePassthroughTracking();

  platform::X11PointerIntentSource pointer(loop, [](int x, int y) {
    const Point at = ScreenSpace::ofPrimaryScreen().pointFromQt(QPointF(x, y));
    return platform::ScreenLocation{at.x, at.y};
  });
  const platform::ScopedConnection pressed = pointer.pressed().connect([](const platform::PointerPress& press) {
    std::cout << "pointer pressed at " << press.at.x << "," << press.at.y << " button " << press.button << std::endl;
  });

  QSocketNotifier commands(0, QSocketNotifier::Read);
  QObject::connect(&commands, &QSocketNotifier::activated, [&] {
    std::string command;
    if (!std::getline(std::cin, command)) return commands.setEnabled(false);
    if (command == "focus") {
      keyed->makeKeyAndOrderFront();
    } else if (command == "report") {
      std::cout << "blue is key: " << keyed->isKey() << std::endl;
    } else if (command == "fade") {
      keyed->animateAlpha(0, 0.3, [&] { std::cout << "faded to " << keyed->alpha() << std::endl; });
    } else if (command == "move") {
      Rect frame = circle->frame();
      frame.x += 60;
      circle->setFrame(frame);
    } else if (command == "hide") {
      circle->orderOut();
    }
  });

  std::cout << "shown, pointer intents " << (pointer.isListening() ? "heard" : "not heard") << std::endl;
  return application.exec();
}
