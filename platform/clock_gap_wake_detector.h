#pragma once

#include <functional>

#include "platform/executor.h"

namespace tovix::platform {

// Two clocks in seconds that drift apart only while the computer sleeps: boot
// time counts the time suspended, monotonic time does not.
struct SuspendClocks {
  std::function<double()> bootTime;
  std::function<double()> monotonic;

  // CLOCK_BOOTTIME and CLOCK_MONOTONIC.
  static SuspendClocks system();
};

// Finds wakes where no bus reports them: once a minute on the loop it compares
// how far the two clocks moved, and calls `onWake` when boot time gained more
// than a few seconds over monotonic time since the last look.
class ClockGapWakeDetector {
 public:
  static constexpr double kCheckInterval = 60;
  static constexpr double kSleepThreshold = 5;

  ClockGapWakeDetector(Executor& loop, SuspendClocks clocks, std::function<void()> onWake);
  ~ClockGapWakeDetector();
  ClockGapWakeDetector(const ClockGapWakeDetector&) = delete;
  ClockGapWakeDetector& operator=(const ClockGapWakeDetector&) = delete;

 private:
  double gap() const;
  void check();

  const SuspendClocks clocks_;
  const std::function<void()> onWake_;
  double lastGap_;
  TimerHandle timer_;
};

}  // namespace tovix::platform
