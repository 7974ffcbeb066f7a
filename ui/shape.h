#pragma once

namespace tovix::ui {

enum class ShapeKind { rectangle, roundedRectangle, circle, capsule };

// A shape that fills the rectangle it is given.
struct Shape {
  ShapeKind kind = ShapeKind::rectangle;
  double cornerRadius = 0;
  bool continuousCorners = false;
  // Above zero, only a border of this width is drawn, inside the shape's edge.
  double borderWidth = 0;
  bool operator==(const Shape&) const = default;
};

}  // namespace tovix::ui
