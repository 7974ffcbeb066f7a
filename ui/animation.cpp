#include "ui/animation.h"

#include <algorithm>
#include <cmath>

namespace tovix::ui {

namespace {

std::optional<Animation>& transactionAnimation() {
  static thread_local std::optional<Animation> current;
  return current;
}

// One coordinate of the cubic Bézier from 0 to 1 with controls a and b, at t.
double bezier(double a, double b, double t) {
  const double u = 1 - t;
  return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

// The curve's y where its x is `x`, found by bisection (x grows with t).
double solveTimingCurve(Point c1, Point c2, double x) {
  double low = 0;
  double high = 1;
  for (int i = 0; i < 50; ++i) {
    const double mid = (low + high) / 2;
    (bezier(c1.x, c2.x, mid) < x ? low : high) = mid;
  }
  return bezier(c1.y, c2.y, (low + high) / 2);
}

}  // namespace

double Animation::progress(double elapsed) const {
  if (duration <= 0) return 1;
  double fraction = std::max(0.0, elapsed / duration);
  if (repeatsForever) {
    const double cycle = std::floor(fraction);
    fraction -= cycle;
    if (autoreverses && static_cast<long long>(cycle) % 2 == 1) fraction = 1 - fraction;
  } else {
    fraction = std::min(1.0, fraction);
  }
  return curve == Curve::linear ? fraction : solveTimingCurve(control1, control2, fraction);
}

void withAnimation(std::optional<Animation> animation, const std::function<void()>& body) {
  std::optional<Animation>& current = transactionAnimation();
  const std::optional<Animation> outer = current;
  current = animation;
  body();
  current = outer;
}

std::optional<Animation> currentAnimation() { return transactionAnimation(); }

}  // namespace tovix::ui
