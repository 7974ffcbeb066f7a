#pragma once

#include <functional>

#include "platform/executor.h"

namespace tovix::dashboard {

// Repeats an action while a control is held down, at the platform's key-repeat
// pace: once on press, again after `delay`, then every `interval`, for as long
// as the press lasts and the control stays enabled.
class WindowPressRepeat {
 public:
  static constexpr double defaultDelay = 0.5;
  static constexpr double defaultInterval = 0.1;

  explicit WindowPressRepeat(platform::Executor& loop, double delay = defaultDelay, double interval = defaultInterval)
      : loop_(loop), delay_(delay), interval_(interval) {}
  ~WindowPressRepeat() { end(); }
  WindowPressRepeat(const WindowPressRepeat&) = delete;
  WindowPressRepeat& operator=(const WindowPressRepeat&) = delete;

  void begin(std::function<void()> action, std::function<bool()> isEnabled);
  void end();

 private:
  void tick();

  platform::Executor& loop_;
  double delay_;
  double interval_;
  std::function<void()> action_;
  std::function<bool()> isEnabled_;
  platform::TimerHandle timer_;
};

}  // namespace tovix::dashboard
