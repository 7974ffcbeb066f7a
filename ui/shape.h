#pragma once

namespace tovix::ui {

enum class ShapeKind { rectangle, roundedRectangle, circle, capsule };

enum class LineCap { butt, round };

// Where a shape's border lies against its edge: wholly inside it, or centred
// on it with half of its width outside.
enum class StrokePlacement { inside, centred };

// The stretch of a shape's outline that its border draws, as fractions of the
// outline's length measured clockwise from where it starts (a circle starts at
// its rightmost point); the cap rounds or cuts the open ends.
struct StrokeTrim {
  double from = 0;
  double to = 1;
  LineCap cap = LineCap::butt;
  bool whole() const { return from <= 0 && to >= 1; }
  bool operator==(const StrokeTrim&) const = default;
};

// A shape that fills the rectangle it is given.
struct Shape {
  ShapeKind kind = ShapeKind::rectangle;
  double cornerRadius = 0;
  bool continuousCorners = false;
  // Above zero, only a border of this width is drawn, placed against the edge by `strokePlacement`.
  double borderWidth = 0;
  StrokeTrim trim;
  StrokePlacement strokePlacement = StrokePlacement::inside;
  Shape trimmed(double from, double to, LineCap cap = LineCap::butt) const {
    Shape shape = *this;
    shape.trim = {from, to, cap};
    return shape;
  }
  bool operator==(const Shape&) const = default;
};

}  // namespace tovix::ui
