#pragma once

#include <vector>

#include "ui/geometry.h"
#include "ui/shape.h"

namespace tovix::ui {

// An outline of straight and cubic segments, in window coordinates.
struct Path {
  enum class Verb { move, line, cubic, close };
  struct Element {
    Verb verb;
    Point points[3];  // move and line use the first; cubic: two controls, then the end
    bool operator==(const Element&) const = default;
  };

  std::vector<Element> elements;

  void moveTo(Point p) { elements.push_back({Verb::move, {p}}); }
  void lineTo(Point p) { elements.push_back({Verb::line, {p}}); }
  void cubicTo(Point c1, Point c2, Point end) { elements.push_back({Verb::cubic, {c1, c2, end}}); }
  void close() { elements.push_back({Verb::close, {}}); }
  // The smallest rectangle holding every point, control points included.
  Rect bounds() const;
  bool operator==(const Path&) const = default;
};

// The outline of `shape` filling `rect`: a circle takes the largest centred
// square, a capsule rounds its shorter sides fully, and continuous corners
// start further along the edges and bend more gently than circular ones.
Path shapePath(const Shape& shape, Rect rect);

// `rect` moved in by `by` on every side, never below zero size.
Rect inset(Rect rect, double by);

}  // namespace tovix::ui
