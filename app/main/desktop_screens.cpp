#include "app/main/desktop_screens.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/screen_space.h"

namespace tovix::app {
namespace {

apps::TovixAppSurfaceRect rectOf(const ui::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

apps::TovixScreenList desktopScreens() {
  const auto space = ui::ScreenSpace::ofPrimaryScreen();
  apps::TovixScreenList list;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const apps::TovixScreen converted{rectOf(space.fromQt(screen->geometry())),
                                      rectOf(space.fromQt(screen->availableGeometry()))};
    list.screens.push_back(converted);
    if (screen == QGuiApplication::primaryScreen()) list.main = converted;
  }
  return list;
}

}  // namespace tovix::app
