#include "ui/opacity_animation.h"

#include <utility>

namespace tovix::ui {

namespace {

const Animation easeOut = Animation::timingCurve({0, 0}, {0.58, 1}, 0);
const Animation easeIn = Animation::timingCurve({0.42, 0}, {1, 1}, 0);

}  // namespace

OpacityAnimation::OpacityAnimation(platform::Executor& loop, std::function<void(double)> apply)
    : loop_(loop), apply_(std::move(apply)) {}

OpacityAnimation::~OpacityAnimation() { frames_.cancel(); }

void OpacityAnimation::run(double from, double to, double seconds, std::function<void()> completion) {
  stop();
  completion_ = std::move(completion);
  if (seconds <= 0 || from == to) return finishAt(to);
  from_ = from;
  to_ = to;
  start_ = loop_.uptime();
  curve_ = to > from ? easeOut : easeIn;
  curve_.duration = seconds;
  frames_ = loop_.repeat(1.0 / 60, [this] { frame(); });
}

void OpacityAnimation::stop() {
  frames_.cancel();
  if (auto completion = std::exchange(completion_, nullptr)) completion();
}

void OpacityAnimation::frame() {
  const double elapsed = loop_.uptime() - start_;
  if (elapsed >= curve_.duration) return finishAt(to_);
  apply_(from_ + (to_ - from_) * curve_.progress(elapsed));
}

void OpacityAnimation::finishAt(double alpha) {
  apply_(alpha);
  stop();
}

}  // namespace tovix::ui
