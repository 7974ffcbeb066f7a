#pragma once

#include <functional>

#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::ui {

// Where a drag is, in window coordinates.
struct DragValue {
  Point startLocation;  // where the press began
  Point location;
  Size translation;     // location less startLocation
  Rect frame;           // the frame of the view that carries the gesture

  bool operator==(const DragValue&) const = default;
};

// A drag begins once a press on the view, or on a view inside it, has moved
// `minimumDistance` points from where it began; from then on the press no
// longer taps or holds buttons down. `changed` hears every move of a drag
// that began, `ended` its release. A press that never moves that far is a
// plain press, and taps as usual.
struct DragGesture {
  double minimumDistance = 10;
  std::function<void(const DragValue&)> changed;
  std::function<void(const DragValue&)> ended;
};

View onDrag(const View& view, DragGesture gesture);

}  // namespace tovix::ui
