#include "platform/clock_gap_wake_detector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

// Monotonic time is the loop's; boot time runs ahead of it by every second
// the test lets the computer sleep.
struct SleepingComputer {
  ManualLoop loop;
  double slept = 0;

  SuspendClocks clocks() {
    return {.bootTime = [this] { return 1000 + loop.uptime() + slept; }, .monotonic = [this] { return loop.uptime(); }};
  }
};

TEST(ClockGapWakeDetectorTest, ReportsAWakeOnlyWhenBootTimeGainedMoreThanAFewSecondsSinceTheLastLook) {
  struct Case {
    const char* name;
    std::vector<double> sleepPerMinute;
    int wakes;
  };
  const Case cases[] = {
      {"awake all along", {0, 0, 0}, 0},
      {"a jitter of seconds", {3, 4.9, 2}, 0},
      {"one sleep", {0, 600, 0}, 1},
      {"a sleep just over the threshold", {5.5}, 1},
      {"two sleeps in different minutes", {30, 0, 3600}, 2},
      {"small gains never add up to a wake", {3, 3, 3, 3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SleepingComputer computer;
    int wakes = 0;
    ClockGapWakeDetector detector(computer.loop, computer.clocks(), [&] { ++wakes; });
    for (const double sleep : c.sleepPerMinute) {
      computer.slept += sleep;
      computer.loop.advance(ClockGapWakeDetector::kCheckInterval);
    }
    EXPECT_EQ(wakes, c.wakes);
  }
}

TEST(ClockGapWakeDetectorTest, LooksOnceAMinuteAndStopsWithTheDetector) {
  SleepingComputer computer;
  int wakes = 0;
  {
    ClockGapWakeDetector detector(computer.loop, computer.clocks(), [&] { ++wakes; });
    computer.slept = 600;
    computer.loop.advance(ClockGapWakeDetector::kCheckInterval - 1);
    EXPECT_EQ(wakes, 0);
    computer.loop.advance(1);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(computer.loop.activeTimers(), 1u);
  }
  EXPECT_EQ(computer.loop.activeTimers(), 0u);
  computer.slept += 600;
  computer.loop.advance(10 * ClockGapWakeDetector::kCheckInterval);
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace tovix::platform
