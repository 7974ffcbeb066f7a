#pragma once

#include <QPointF>
#include <QRect>

#include "ui/geometry.h"

namespace tovix::ui {

// Converts between Qt's global coordinates (y down from the top-left of the
// virtual desktop, the X server's root coordinates) and the panels' screen
// points (y up from the bottom-left corner of the primary screen).
class ScreenSpace {
 public:
  // `primary` is the primary screen's geometry in Qt's global coordinates.
  explicit ScreenSpace(QRect primary) : primary_(primary) {}
  // The space of the application's primary screen now; a 0-sized one without a screen.
  static ScreenSpace ofPrimaryScreen();

  QRect toQt(Rect frame) const;
  Rect fromQt(QRect geometry) const;
  Point pointFromQt(QPointF at) const;
  QPointF pointToQt(Point at) const;

 private:
  double bottom() const { return primary_.y() + primary_.height(); }

  QRect primary_;
};

}  // namespace tovix::ui
