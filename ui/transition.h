#pragma once

#include <optional>

namespace tovix::ui {

class View;
class LayoutNode;
struct DisplayList;

// How a view with an identity enters when it appears and leaves when it
// disappears under an animation. The parts that are set apply together; the
// view's own drawing is the identity state, the parts describe the other end.
struct Transition {
  enum class Edge { top, leading, bottom, trailing };

  bool fades = false;
  // Slides in from / out to this edge by the view's own width or height.
  std::optional<Edge> edge;
  // Grows from / shrinks to this factor about the view's centre.
  std::optional<double> scale;

  static Transition opacity() { return {true, std::nullopt, std::nullopt}; }
  static Transition move(Edge edge) { return {false, edge, std::nullopt}; }
  static Transition scaled(double factor = 0) { return {false, std::nullopt, factor}; }
  // Both transitions at once; `other`'s edge and scale win where both set one.
  Transition combined(const Transition& other) const {
    return {fades || other.fades, other.edge ? other.edge : edge, other.scale ? other.scale : scale};
  }

  bool operator==(const Transition&) const = default;
};

// `view` enters and leaves with `transition` (opacity when none is given)
// when the identified view it carries (see View::id) appears or disappears.
View transition(const View& view, Transition transition);

// The transition of an identified view: the outermost one among the modifiers
// its identity wraps, as in `transition(view, t).id(key)`; opacity by default.
Transition transitionOf(const LayoutNode& identified);

// Like interpolate (animator.h), except that identified groups present only
// in `to` appear through their transition and those present only in `from`
// disappear through it, drawn where they were among the other commands.
DisplayList interpolateWithTransitions(const DisplayList& from, const DisplayList& to, double progress);

}  // namespace tovix::ui
