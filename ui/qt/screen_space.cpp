#include "ui/qt/screen_space.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tovix::ui {

ScreenSpace ScreenSpace::ofPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return ScreenSpace(screen ? screen->geometry() : QRect());
}

QRect ScreenSpace::toQt(Rect frame) const {
  const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
  return {round(primary_.x() + frame.x), round(bottom() - frame.y - frame.height), round(frame.width),
          round(frame.height)};
}

Rect ScreenSpace::fromQt(QRect geometry) const {
  return {static_cast<double>(geometry.x() - primary_.x()), bottom() - geometry.y() - geometry.height(),
          static_cast<double>(geometry.width()), static_cast<double>(geometry.height())};
}

Point ScreenSpace::pointFromQt(QPointF at) const { return {at.x() - primary_.x(), bottom() - at.y()}; }

QPointF ScreenSpace::pointToQt(Point at) const { return {primary_.x() + at.x, bottom() - at.y}; }

}  // namespace tovix::ui
