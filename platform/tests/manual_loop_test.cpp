#include "platform/manual_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tovix::platform {
namespace {

TEST(ManualLoop, PostNeverRunsInlineAndKeepsFifoOrder) {
  ManualLoop loop;
  std::vector<int> order;
  loop.post([&] {
    order.push_back(1);
    loop.post([&] { order.push_back(3); });
  });
  loop.post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(loop.runPending(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(ManualLoop, PostFromOtherThreadsWaitsForTheLoop) {
  ManualLoop loop;
  int ran = 0;
  std::thread([&] { loop.post([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  loop.runPending();
  EXPECT_EQ(ran, 1);
}

TEST(ManualLoop, TimersFireAtTheirDueTimeInOrder) {
  ManualLoop loop;
  std::vector<std::string> fired;
  auto record = [&](std::string name) {
    return [&, name] { fired.push_back(name + "@" + std::to_string(static_cast<int>(loop.uptime() * 10))); };
  };
  loop.postAfter(2.0, record("b"));
  loop.postAfter(1.0, record("a"));
  loop.postAfter(2.0, record("c"));  // same due time: added later, runs later
  loop.postAfter(0.0, record("zero"));
  EXPECT_TRUE(fired.empty());
  loop.advance(1.5);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero@0", "a@10"}));
  loop.advance(10.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero@0", "a@10", "b@20", "c@20"}));
  EXPECT_DOUBLE_EQ(loop.uptime(), 11.5);
}

TEST(ManualLoop, WallClockMovesWithTheLoop) {
  ManualLoop loop(1000.0);
  double wallAtFire = 0;
  loop.postAfter(3.0, [&] { wallAtFire = loop.clock().now(); });
  loop.advance(5.0);
  EXPECT_DOUBLE_EQ(wallAtFire, 1003.0);
  EXPECT_DOUBLE_EQ(loop.clock().now(), 1005.0);
}

TEST(ManualLoop, CancelledTimersNeverFire) {
  ManualLoop loop;
  int fired = 0;
  auto handle = loop.postAfter(1.0, [&] { ++fired; });
  auto copy = handle;
  copy.cancel();
  EXPECT_TRUE(handle.isCancelled());
  loop.advance(2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(ManualLoop, WorkPostedByATimerRunsBeforeTheNextTimer) {
  ManualLoop loop;
  std::vector<std::string> order;
  loop.postAfter(1.0, [&] { loop.post([&] { order.push_back("posted"); }); });
  loop.postAfter(1.0, [&] { order.push_back("second timer"); });
  loop.advance(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "second timer"}));
}

TEST(ManualLoop, RepeatingTimerFiresEveryIntervalUntilCancelled) {
  ManualLoop loop;
  std::vector<double> times;
  TimerHandle handle = loop.repeat(1.0, [&] {
    times.push_back(loop.uptime());
    if (times.size() == 3) handle.cancel();
  });
  loop.advance(10.0);
  EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(loop.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::platform
