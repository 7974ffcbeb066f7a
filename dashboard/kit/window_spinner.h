#pragma once

#include "ui/animation.h"
#include "ui/color.h"
#include "ui/shape.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The kit's activity indicator: an open ring in `color` that turns clockwise
// once every 0.9 seconds, and stands still in snapshot mode or with reduced motion.
struct WindowSpinner {
  double size = 20;
  ui::Color color;

  // The ring's line width: a seventh of the size, but at least 2.
  double lineWidth() const;
  // About two thirds of a circle, with round ends around the gap.
  static ui::Shape ring();
  // One endless linear turn.
  static ui::Animation turning();

  ui::View view() const;
};

}  // namespace tovix::dashboard
