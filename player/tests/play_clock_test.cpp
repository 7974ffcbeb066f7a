#include "player/play_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "player/player_host.h"

namespace tovix::player {
namespace {

TEST(PlayClock, ReadsBankedTimePlusTheRunningStretch) {
  PlayClock clock;
  EXPECT_EQ(clock.reading(50), 0);
  EXPECT_EQ(clock.engineMilliseconds(50), 0u) << "a clock never started carries now = 0";

  clock.run(10);
  clock.run(11);  // running again keeps the first start
  clock.stop(12.5);
  EXPECT_EQ(clock.reading(19), 2.5) << "a stopped clock stands still";
  clock.run(20);
  EXPECT_DOUBLE_EQ(clock.reading(21), 3.5);
  EXPECT_EQ(clock.engineMilliseconds(21), 3500u);
  EXPECT_DOUBLE_EQ(clock.reading(15), 2.5) << "an uptime going back never drops the reading below the bank";
}

TEST(PlayClock, EngineMillisecondsFloorAndSaturate) {
  struct Case {
    double banked;
    std::uint64_t expected;
  } cases[] = {
      {0.0009, 0},
      {1.2345, 1234},
      {1e30, std::numeric_limits<std::uint64_t>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayClock{.banked = c.banked}.engineMilliseconds(0), c.expected) << c.banked;
  }
}

TEST(PlayClock, WakeDelayLandsJustInsideTheDueMillisecond) {
  EXPECT_NEAR(PlayClock::wakeDelay(1500, 1.2), 0.3005, 1e-12);
  EXPECT_NEAR(PlayClock::wakeDelay(1000, 4.0), 0.0005, 1e-12) << "a due time in the past wakes at once";
  PlayClock clock{.banked = 1.2};
  EXPECT_EQ(clock.engineMilliseconds(0), 1200u);
  clock.banked += PlayClock::wakeDelay(1500, 1.2);
  EXPECT_EQ(clock.engineMilliseconds(0), 1500u);
}

struct HostFixture : ::testing::Test {
  platform::ManualLoop loop;
  PlayerHost host = PlayerHost::real(loop, loop.clock());
  std::vector<std::string> ran;

  PlayerHost::Action record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }
};

TEST_F(HostFixture, ReadsTheInjectedClock) {
  loop.advance(4);
  EXPECT_EQ(host.uptime(), 4);
  EXPECT_EQ(host.date(), loop.clock().now());
}

TEST_F(HostFixture, TimersRunInDueOrderAndPastDeadlinesRunOnTheNextTurn) {
  host.after(2, record("after 2"));
  host.at(host.date() + 1, record("at +1"));
  host.after(-1, record("after -1"));
  host.at(host.date() - 60, record("at -60"));
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the call";

  loop.advance(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"after -1", "at -60"}));
  loop.advance(1);
  loop.advance(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"after -1", "at -60", "at +1", "after 2"}));
}

TEST_F(HostFixture, CancelledActionsNeverRunAndCancellingTwiceOrLateIsHarmless) {
  const Cancellation early = host.after(1, record("early"));
  const Cancellation late = host.at(host.date() + 2, record("late"));
  const Cancellation done = host.after(0, record("done"));
  host.after(1, record("dropped"));  // its cancellation is dropped at once
  loop.advance(0);
  early.cancel();
  early.cancel();
  late.cancel();
  done.cancel();
  loop.advance(5);
  EXPECT_EQ(ran, (std::vector<std::string>{"done", "dropped"})) << "dropping a cancellation cancels nothing";
  EXPECT_EQ(loop.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::player
