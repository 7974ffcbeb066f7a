#include "platform/clock_gap_wake_detector.h"

#include <time.h>

#include <utility>

namespace tovix::platform {

namespace {

double readClock(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

SuspendClocks SuspendClocks::system() {
  return {.bootTime = [] { return readClock(CLOCK_BOOTTIME); }, .monotonic = [] { return readClock(CLOCK_MONOTONIC); }};
}

ClockGapWakeDetector::ClockGapWakeDetector(Executor& loop, SuspendClocks clocks, std::function<void()> onWake)
    : clocks_(std::move(clocks)), onWake_(std::move(onWake)), lastGap_(gap()) {
  timer_ = loop.repeat(kCheckInterval, [this] { check(); });
}

ClockGapWakeDetector::~ClockGapWakeDetector() { timer_.cancel(); }

double ClockGapWakeDetector::gap() const { return clocks_.bootTime() - clocks_.monotonic(); }

void ClockGapWakeDetector::check() {
  const double now = gap();
  const bool slept = now - std::exchange(lastGap_, now) > kSleepThreshold;
  if (slept) onWake_();
}

}  // namespace tovix::platform
