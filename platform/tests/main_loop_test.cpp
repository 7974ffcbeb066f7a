#include "platform/main_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace tovix::platform {
namespace {

TEST(MainLoop, RunsPostsFromOtherThreadsInOrderAndQuits) {
  MainLoop loop;
  std::vector<int> order;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i) loop.post([&, i] { order.push_back(i); });
    loop.post([&] { loop.quit(7); });
  });
  EXPECT_EQ(loop.run(), 7);
  producer.join();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(MainLoop, TimersRunInDueOrderAndCancelledOnesDoNot) {
  MainLoop loop;
  std::vector<int> fired;
  loop.postAfter(0.03, [&] {
    fired.push_back(3);
    loop.quit();
  });
  loop.postAfter(0.01, [&] { fired.push_back(1); });
  auto cancelled = loop.postAfter(0.02, [&] { fired.push_back(2); });
  cancelled.cancel();
  loop.run();
  EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(MainLoop, WatchedDescriptorCallsBackOnTheLoop) {
  MainLoop loop;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread::id callbackThread;
  loop.watch(fds[0], [&] {
    char byte;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    callbackThread = std::this_thread::get_id();
    loop.unwatch(fds[0]);
    loop.quit();
  });
  std::thread writer([&] { ASSERT_EQ(write(fds[1], "x", 1), 1); });
  loop.run();
  writer.join();
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace tovix::platform
