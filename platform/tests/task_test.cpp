#include "platform/task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/background.h"
#include "platform/completion.h"
#include "platform/main_loop.h"
#include "platform/manual_loop.h"
#include "platform/serial_queue.h"
#include "platform/sleep.h"
#include "platform/thread_pool.h"
#include "platform/when_both.h"

namespace tovix::platform {
namespace {

Task<int> answerAfter(ManualLoop& loop, double seconds, int value) {
  co_await sleep(loop, seconds);
  co_return value;
}

TEST(Task, DoesNotStartBeforeTheLoopRunsIt) {
  ManualLoop loop;
  bool started = false;
  auto body = [&]() -> Task<void> {
    started = true;
    co_return;
  };
  spawn(loop, body());
  EXPECT_FALSE(started);
  loop.runPending();
  EXPECT_TRUE(started);
}

TEST(Task, SleepsOnVirtualTimeAndReturnsValueToAwaiter) {
  ManualLoop loop;
  std::vector<std::string> order;
  auto outer = [&]() -> Task<int> {
    order.push_back("start");
    const int a = co_await answerAfter(loop, 2.0, 40);
    order.push_back("after first");
    const int b = co_await answerAfter(loop, 1.0, 2);
    co_return a + b;
  };
  Outcome<int> result;
  spawn(loop, outer(), [&](Outcome<int> outcome) { result = std::move(outcome); });
  loop.advance(1.9);
  EXPECT_EQ(order, std::vector<std::string>{"start"});
  loop.advance(0.1);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_FALSE(result.ready());
  loop.advance(1.0);
  ASSERT_TRUE(result.ready());
  EXPECT_EQ(result.take(), 42);
  EXPECT_DOUBLE_EQ(loop.uptime(), 3.0);
}

TEST(Task, ExceptionsReachTheAwaiter) {
  ManualLoop loop;
  auto failing = [&]() -> Task<int> {
    co_await sleep(loop, 1.0);
    throw std::runtime_error("boom");
  };
  std::string caught;
  auto outer = [&]() -> Task<void> {
    try {
      co_await failing();
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  };
  spawn(loop, outer());
  loop.advance(1.0);
  EXPECT_EQ(caught, "boom");
}

TEST(Task, CancelledSleepWakesEarlyWithCancelledError) {
  ManualLoop loop;
  CancellationToken token;
  bool cancelled = false;
  bool finished = false;
  auto body = [&]() -> Task<void> {
    try {
      co_await sleep(loop, 10.0, token);
      finished = true;
    } catch (const CancelledError&) {
      cancelled = true;
    }
  };
  spawn(loop, body());
  loop.advance(1.0);
  token.cancel();
  loop.runPending();
  EXPECT_TRUE(cancelled);
  loop.advance(20.0);
  EXPECT_FALSE(finished);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(Task, BackgroundJobResultComesBackOnTheLoopThread) {
  ManualLoop loop;
  ThreadPool pool(2);
  std::thread::id jobThread;
  std::thread::id resumedThread;
  auto body = [&]() -> Task<int> {
    const int value = co_await runInBackground(pool, [&] {
      jobThread = std::this_thread::get_id();
      return 7;
    });
    resumedThread = std::this_thread::get_id();
    co_return value * 6;
  };
  Outcome<int> result;
  spawn(loop, body(), [&](Outcome<int> outcome) { result = std::move(outcome); });
  while (!result.ready()) loop.runPending();
  EXPECT_EQ(result.take(), 42);
  EXPECT_NE(jobThread, std::this_thread::get_id());
  EXPECT_EQ(resumedThread, std::this_thread::get_id());
}

TEST(Task, BackgroundJobExceptionIsRethrown) {
  ManualLoop loop;
  auto body = [&]() -> Task<int> {
    co_return co_await runInBackground(loop, []() -> int { throw std::logic_error("bad input"); });
  };
  Outcome<int> result;
  spawn(loop, body(), [&](Outcome<int> outcome) { result = std::move(outcome); });
  loop.runPending();
  ASSERT_TRUE(result.failed());
  EXPECT_THROW(result.take(), std::logic_error);
}

// Counts the frames that were destroyed and the ones that ran on after their
// wait, so a test sees what a quit left behind.
struct Frames {
  int destroyed = 0;
  int wokeUp = 0;
};

struct FrameWitness {
  Frames& frames;
  ~FrameWitness() { ++frames.destroyed; }
};

Task<void> sleepsAnHour(Executor& loop, Frames& frames) {
  FrameWitness witness{frames};
  co_await sleep(loop, 3600);
  ++frames.wokeUp;
}

Task<void> awaits(Task<void> inner, Frames& frames) {
  FrameWitness witness{frames};
  co_await std::move(inner);
  ++frames.wokeUp;
}

Task<void> waitsForAJob(WorkQueue& queue, Frames& frames) {
  FrameWitness witness{frames};
  co_await runInBackground(queue, [] {});
  ++frames.wokeUp;
}

TEST(Task, ALoopDestroyedUnderSuspendedTasksDestroysTheirFramesUnresumed) {
  const struct {
    const char* name;
    std::function<void(ManualLoop&, ManualLoop& worker, Frames&)> start;
    int frames;
  } cases[] = {
      {"spawned, not yet started",
       [](ManualLoop& loop, ManualLoop&, Frames& frames) { spawn(loop, sleepsAnHour(loop, frames)); }, 0},
      {"asleep on a timer",
       [](ManualLoop& loop, ManualLoop&, Frames& frames) {
         spawn(loop, sleepsAnHour(loop, frames));
         loop.advance(1);
       },
       1},
      {"awaiting a task asleep on a timer",
       [](ManualLoop& loop, ManualLoop&, Frames& frames) {
         spawn(loop, awaits(sleepsAnHour(loop, frames), frames));
         loop.advance(1);
       },
       2},
      {"waiting for both of two sleeping tasks",
       [](ManualLoop& loop, ManualLoop&, Frames& frames) {
         spawn(loop, awaits(whenBoth(sleepsAnHour(loop, frames), sleepsAnHour(loop, frames)), frames));
         loop.advance(1);
       },
       3},
      {"with its background job's result posted back",
       [](ManualLoop& loop, ManualLoop& worker, Frames& frames) {
         spawn(loop, waitsForAJob(worker, frames));
         loop.runPending();
         worker.runPending();
         ASSERT_TRUE(loop.hasPending());
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frames frames;
    ManualLoop worker;
    {
      ManualLoop loop;
      c.start(loop, worker, frames);
      EXPECT_EQ(frames.destroyed, 0);
    }
    // A spawned task that never started has no witness yet.
    EXPECT_EQ(frames.destroyed, c.frames);
    EXPECT_EQ(frames.wokeUp, 0);
  }
}

TEST(Task, AQueueDroppingItsJobsDestroysTheTaskWaitingOnOne) {
  ManualLoop loop;
  ManualLoop pool;
  Frames frames;
  auto queue = std::make_unique<SerialQueue>("dropped", pool);
  spawn(loop, waitsForAJob(*queue, frames));
  loop.runPending();
  queue.reset();
  loop.runPending();
  EXPECT_EQ(frames.destroyed, 1);
  EXPECT_EQ(frames.wokeUp, 0);
}

TEST(Task, AMainLoopDestroyedUnderASleepingTaskDestroysIt) {
  Frames frames;
  {
    MainLoop loop;
    spawn(loop, sleepsAnHour(loop, frames));
    loop.post([&loop] { loop.post([&loop] { loop.quit(); }); });
    loop.run();
  }
  EXPECT_EQ(frames.destroyed, 1);
  EXPECT_EQ(frames.wokeUp, 0);
}

TEST(Task, ACancelAfterTheLoopDroppedTheSleepReachesNoTask) {
  CancellationToken token;
  Frames frames;
  {
    ManualLoop loop;
    spawn(loop, [](ManualLoop& loop, CancellationToken token, Frames& frames) -> Task<void> {
      FrameWitness witness{frames};
      co_await sleep(loop, 3600, token);
      ++frames.wokeUp;
    }(loop, token, frames));
    loop.advance(1);
  }
  EXPECT_EQ(frames.destroyed, 1);
  token.cancel();
  EXPECT_EQ(frames.wokeUp, 0);
}

TEST(Completion, ResolvedFromAnotherThreadResumesOnTheLoop) {
  ManualLoop loop;
  Completion<std::string> reply;
  std::string got;
  auto body = [&, waiting = reply.wait()]() mutable -> Task<void> { got = co_await waiting; };
  spawn(loop, body());
  loop.runPending();
  std::thread([reply]() mutable { reply.resolve("allow"); }).join();
  EXPECT_TRUE(got.empty());
  loop.runPending();
  EXPECT_EQ(got, "allow");
  EXPECT_FALSE(reply.resolve("deny"));
}

TEST(Completion, AbandonedCompletionFailsTheAwaiter) {
  ManualLoop loop;
  auto reply = std::make_unique<Completion<void>>();
  bool broken = false;
  auto body = [&, waiting = reply->wait()]() mutable -> Task<void> {
    try {
      co_await waiting;
    } catch (const BrokenCompletion&) {
      broken = true;
    }
  };
  spawn(loop, body());
  loop.runPending();
  reply.reset();
  loop.runPending();
  EXPECT_TRUE(broken);
}

}  // namespace
}  // namespace tovix::platform
