#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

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

}  // namespace
}  // namespace tovix::platform
