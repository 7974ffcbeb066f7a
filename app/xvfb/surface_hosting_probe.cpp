// Runs the central store on the desktop with a green window below
// and a red circle standing in for the mascot's panel, activates the
// work-with-me app so that its panel surface opens beside the circle, and
// reports on standard output where the surface's panel is, whether it holds
// keyboard focus, every click the window below receives and when the panel
// is gone. The Xvfb test drives it with screenshots and synthetic input.
// Arguments: a private home folder and a free loopback port.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <string>
#include <vector>

#include "store/app_store.h"
#include "app/main/desktop_screens.h"
#include "store/testing/runtime_stand_ins.h"
#include "apps/builtin/work_with_me_manifest.h"
#include "ui/qt/font_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/screen_space.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"

namespace {

using namespace tovix;

class WindowBelow : public QWidget {
 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->globalPosition().toPoint();
    std::cout << "below clicked at " << at.x() << "," << at.y() << std::endl;
  }
};

// Makes the program's panels and keeps them, so the probe can tell where
// the surface's panel is and when it has gone.
class WatchedPanels : public ui::PanelWindowFactory {
 public:
  explicit WatchedPanels(ui::PanelWindowFactory& made) : made_(made) {
    forwarding_ = made_.keyFocusChanged.connect([this](ui::PanelWindow* panel, bool key) {
      keyFocusChanged.emit(panel, key);
    });
  }
  std::shared_ptr<ui::PanelWindow> makePanel(ui::Rect contentRect) override {
    auto panel = made_.makePanel(contentRect);
    panels_.push_back(panel);
    return panel;
  }
  bool reduceMotion() const override { return made_.reduceMotion(); }

  // The first panel made, while it is on screen.
  std::shared_ptr<ui::PanelWindow> shownPanel() const {
    for (const auto& made : panels_)
      if (const auto panel = made.lock(); panel && panel->isVisible()) return panel;
    return nullptr;
  }

 private:
  ui::PanelWindowFactory& made_;
  platform::ScopedConnection forwarding_;
  std::vector<std::weak_ptr<ui::PanelWindow>> panels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: surface_hosting_probe HOME PORT" << std::endl;
    return 2;
  }
  const std::filesystem::path home = argv[1];
  const auto port = static_cast<std::uint16_t>(std::stoi(argv[2]));

  QApplication application(argc, argv);
  ui::QtExecutor loop;
  ui::FontLibrary fonts;
  ui::ViewRenderer renderer(fonts);
  ui::QtPanelWindowFactory qtPanels(loop, renderer, [] { return false; });
  WatchedPanels surfacePanels(qtPanels);

  WindowBelow below;
  // Clicks reach it without taking keyboard focus from the panels.
  below.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  below.setAutoFillBackground(true);
  below.setPalette(QPalette(QColor(0, 255, 0)));
  below.setGeometry(0, 0, 1024, 768);
  below.show();

  // The mascot's panel: a red circle left of the screen's middle.
  const ui::Rect mascotFrame{200, 300, 120, 120};
  const auto mascot = qtPanels.makePanel(mascotFrame);
  mascot->setContent([] { return ui::Circle().foregroundColor(ui::Color::rgb8(255, 0, 0)); });
  mascot->orderFront();

  const platform::Paths paths{home};
  store::testing::RuntimeStandIns standIns;
  auto surroundings = standIns.surroundings(loop, platform::SystemClock::shared(), paths, surfacePanels, port);
  surroundings.screens = app::desktopScreens;
  store::AppStore store(surroundings);
  store.start();
  auto& services = store.apps();
  services.surfaceCoordinator().connectOverlayRuntime({
      .mascotFrame =
          [&] {
            return apps::TovixAppSurfaceRect{mascotFrame.x, mascotFrame.y, mascotFrame.width, mascotFrame.height};
          },
      .mascotAttachmentPanel = [&] { return mascot; },
  });
  std::cout << "activated " << services.activateApp(apps::work_with_me_manifest::kAppId) << std::endl;

  // Reports each change of the surface's panel: where it is, whether it is key, and when it is gone.
  std::string reported = "surface gone";
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    std::string now = "surface gone";
    if (const auto panel = surfacePanels.shownPanel()) {
      const QRect at = ui::ScreenSpace::ofPrimaryScreen().toQt(panel->frame());
      now = "surface at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + "," + std::to_string(at.width()) +
            "," + std::to_string(at.height()) + (panel->isKey() ? " key" : " not key");
    }
    if (now != reported) std::cout << (reported = now) << std::endl;
  });
  watch.start(50);

  const int code = application.exec();
  store.stop();
  return code;
}
