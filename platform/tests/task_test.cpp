#include "platform/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/background.h"
#include "platform/completion.h"
#include "platform/manual_loop.h"
#include "platform/sleep.h"
#include "platform/thread_pool.h"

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
