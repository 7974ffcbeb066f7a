#include "ui/path.h"

#include <algorithm>

namespace tovix::ui {

namespace {

// The distance from a corner of a cubic's control points that best follows a
// quarter circle.
constexpr double circularControl = 1 - 0.5522847498;
// Continuous corners begin this many radii from the corner and keep their
// control points near it, so the curvature builds up gradually.
constexpr double continuousExtent = 1.528665;
constexpr double continuousControl = 0.178;

struct Corner {
  double extent;   // how far along each edge the curve starts
  double control;  // how far from the corner its control points sit
};

Corner cornerFor(double radius, bool continuous, Rect rect) {
  double half = std::min(rect.width, rect.height) / 2;
  if (!continuous) {
    double r = std::clamp(radius, 0.0, half);
    return {r, r * circularControl};
  }
  double extent = std::clamp(radius * continuousExtent, 0.0, half);
  return {extent, extent * continuousControl};
}

Path roundedRect(Rect r, Corner c) {
  Path path;
  double left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
  double e = c.extent, k = c.control;
  path.moveTo({left + e, top});
  path.lineTo({right - e, top});
  if (e > 0) path.cubicTo({right - k, top}, {right, top + k}, {right, top + e});
  path.lineTo({right, bottom - e});
  if (e > 0) path.cubicTo({right, bottom - k}, {right - k, bottom}, {right - e, bottom});
  path.lineTo({left + e, bottom});
  if (e > 0) path.cubicTo({left + k, bottom}, {left, bottom - k}, {left, bottom - e});
  path.lineTo({left, top + e});
  if (e > 0) path.cubicTo({left, top + k}, {left + k, top}, {left + e, top});
  path.close();
  return path;
}

}  // namespace

Rect Path::bounds() const {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Element& element : elements) {
    int count = element.verb == Verb::cubic ? 3 : element.verb == Verb::close ? 0 : 1;
    for (int i = 0; i < count; ++i) {
      Point p = element.points[i];
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect inset(Rect rect, double by) {
  double dx = std::min(by, rect.width / 2);
  double dy = std::min(by, rect.height / 2);
  return {rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy};
}

Path shapePath(const Shape& shape, Rect rect) {
  switch (shape.kind) {
    case ShapeKind::rectangle:
      return roundedRect(rect, {0, 0});
    case ShapeKind::roundedRectangle:
      return roundedRect(rect, cornerFor(shape.cornerRadius, shape.continuousCorners, rect));
    case ShapeKind::capsule:
      return roundedRect(rect, cornerFor(std::min(rect.width, rect.height) / 2, false, rect));
    case ShapeKind::circle: {
      double side = std::min(rect.width, rect.height);
      Rect square{rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side};
      return roundedRect(square, cornerFor(side / 2, false, square));
    }
  }
  return {};
}

}  // namespace tovix::ui
