#pragma once

#include <functional>

#include "platform/executor.h"

namespace tovix::control {

// Ticks once a second on the main loop for as long as it lives, so that the
// owner can look for interactions whose agent went away.
class ActiveInteractionLivenessMonitor {
 public:
  static constexpr double kInterval = 1.0;

  explicit ActiveInteractionLivenessMonitor(platform::Executor& main) : main_(main) {}
  ~ActiveInteractionLivenessMonitor() { timer_.cancel(); }
  ActiveInteractionLivenessMonitor(const ActiveInteractionLivenessMonitor&) = delete;
  ActiveInteractionLivenessMonitor& operator=(const ActiveInteractionLivenessMonitor&) = delete;

  // Replaces the running timer, if any. Each tick runs `onTick` as a job of
  // its own, after the timer's turn.
  void start(std::function<void()> onTick);

 private:
  platform::Executor& main_;
  platform::TimerHandle timer_;
};

}  // namespace tovix::control
