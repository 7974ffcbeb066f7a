#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/serial_executor.h"
#include "platform/serial_queue.h"
#include "platform/thread_pool.h"

namespace tovix::platform {
namespace {

TEST(ThreadPool, FinishesQueuedJobsBeforeItIsDestroyed) {
  std::atomic<int> done{0};
  {
    ThreadPool pool(3);
    for (int i = 0; i < 50; ++i) pool.post([&] { ++done; });
  }
  EXPECT_EQ(done.load(), 50);
}

TEST(ThreadPool, WaitsUntilIdleForTheJobsThatJobsPost) {
  ThreadPool pool(2);
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i)
    pool.post([&] {
      pool.post([&] { ++done; });
      ++done;
    });
  pool.waitUntilIdle();
  EXPECT_EQ(done.load(), 40);
}

TEST(SerialQueue, RunsOneJobAtATimeInOrder) {
  ThreadPool pool(4);
  std::vector<int> order;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::mutex mutex;
  std::condition_variable finished;
  {
    SerialQueue queue("tests.serial", pool);
    for (int i = 0; i < 200; ++i) {
      queue.post([&, i] {
        if (running.fetch_add(1) != 0) overlapped = true;
        order.push_back(i);  // unguarded on purpose: overlapping jobs would race here
        running.fetch_sub(1);
        if (i == 199) {
          std::lock_guard lock(mutex);
          finished.notify_one();
        }
      });
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return order.size() == 200; });
  }
  EXPECT_FALSE(overlapped.load());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

// Runs each job at once, on the caller's thread.
struct InlinePool final : WorkQueue {
  void post(Job job) override { job(); }
};

TEST(SerialExecutor, RunsTimersOnItselfOnceTheClockSaysSoUnlessCancelled) {
  ManualLoop clock;
  InlinePool pool;
  std::vector<std::string> ran;
  auto executor = std::make_unique<SerialExecutor>("tests.serial-executor", pool, clock);
  executor->postAfter(2, [&] { ran.push_back("due"); });
  auto cancelled = executor->postAfter(1, [&] { ran.push_back("cancelled"); });
  executor->postAfter(3, [&] { ran.push_back("after the executor went"); });
  cancelled.cancel();
  clock.advance(2.5);
  EXPECT_EQ(ran, std::vector<std::string>{"due"});
  executor.reset();
  clock.advance(1);
  EXPECT_EQ(ran, std::vector<std::string>{"due"});
}

}  // namespace
}  // namespace tovix::platform
