#pragma once

#include <functional>

#include "platform/executor.h"
#include "ui/animation.h"

namespace tovix::ui {

// Moves a window's opacity towards a target in frames about 60 times a
// second, easing out when it rises and in when it falls. Starting another
// animation, or stopping this one, cuts it short where it stands and runs its
// completion.
class OpacityAnimation {
 public:
  OpacityAnimation(platform::Executor& loop, std::function<void(double)> apply);
  ~OpacityAnimation();
  OpacityAnimation(const OpacityAnimation&) = delete;
  OpacityAnimation& operator=(const OpacityAnimation&) = delete;

  void run(double from, double to, double seconds, std::function<void()> completion);
  void stop();
  bool isRunning() const { return !frames_.isCancelled(); }

 private:
  void frame();
  void finishAt(double alpha);

  platform::Executor& loop_;
  std::function<void(double)> apply_;
  double from_ = 0;
  double to_ = 0;
  double start_ = 0;
  Animation curve_;
  std::function<void()> completion_;
  platform::TimerHandle frames_;
};

}  // namespace tovix::ui
