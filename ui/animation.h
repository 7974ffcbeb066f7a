#pragma once

#include <functional>
#include <optional>

#include "ui/environment.h"
#include "ui/geometry.h"

namespace tovix::ui {

// How a change moves from its old value to its new one over time.
struct Animation {
  enum class Curve { linear, timingCurve };

  Curve curve = Curve::linear;
  // The cubic timing curve's two control points; the curve runs from (0, 0) to (1, 1).
  Point control1;
  Point control2;
  double duration = 0;  // seconds
  bool repeatsForever = false;
  bool autoreverses = false;

  static Animation linear(double duration) { return {Curve::linear, {}, {}, duration}; }
  static Animation timingCurve(Point control1, Point control2, double duration) {
    return {Curve::timingCurve, control1, control2, duration};
  }
  Animation repeatForever(bool reverses = false) const {
    Animation repeating = *this;
    repeating.repeatsForever = true;
    repeating.autoreverses = reverses;
    return repeating;
  }

  // How far along the change is `elapsed` seconds after it began, from 0 to 1.
  double progress(double elapsed) const;

  bool operator==(const Animation&) const = default;
};

// Runs `body` as one transaction: views that draw changes made inside it
// animate them with `animation`, or apply them at once when it is absent.
void withAnimation(std::optional<Animation> animation, const std::function<void()>& body);
// The animation of the transaction running now; absent outside any, or in one without animation.
std::optional<Animation> currentAnimation();

// True while the system asks for reduced motion; the window host writes it
// from the accessibility setting each time the window's views are built.
inline const EnvironmentKey<bool> accessibilityReduceMotion{false};

}  // namespace tovix::ui
