#include "platform/detached_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace tovix::platform {
namespace {

TEST(DetachedWorker, GivesTheValueOfAJobThatEndsInTime) {
  DetachedWorker worker;
  std::thread::id jobThread;
  const auto value = worker.call(5.0, [&jobThread](const CancellationToken&) {
    jobThread = std::this_thread::get_id();
    return 42;
  });
  EXPECT_EQ(value, 42);
  EXPECT_NE(jobThread, std::this_thread::get_id());
}

TEST(DetachedWorker, GivesUpAtTheLimitAndCancelsTheJob) {
  DetachedWorker worker;
  // The job answers only when cancelled, as a cancellable D-Bus call does.
  const auto answer = worker.call(0.05, [](const CancellationToken& token) {
    auto cancelled = std::make_shared<std::promise<void>>();
    token.onCancel([cancelled] { cancelled->set_value(); });
    cancelled->get_future().wait();
    return true;
  });
  EXPECT_FALSE(answer);
  // Calls run one at a time, so this one answering means the first has ended.
  EXPECT_EQ(worker.call(5.0, [](const CancellationToken&) { return 1; }), 1);
}

TEST(DetachedWorker, ACallGivenUpBeforeItStartedNeverRuns) {
  DetachedWorker worker;
  std::promise<void> started;
  std::promise<void> release;
  std::thread first([&] {
    EXPECT_TRUE(worker.run(30.0, [&](const CancellationToken&) {
      started.set_value();
      release.get_future().wait();
    }));
  });
  started.get_future().wait();

  auto ran = std::make_shared<std::atomic<bool>>(false);
  EXPECT_FALSE(worker.run(0.05, [ran](const CancellationToken&) { *ran = true; }));
  release.set_value();
  first.join();
  EXPECT_TRUE(worker.run(30.0, [](const CancellationToken&) {}));
  EXPECT_FALSE(*ran);
}

TEST(DetachedWorker, DestructionDoesNotWaitForAHungCall) {
  std::promise<void> release;
  auto hung = std::make_shared<std::shared_future<void>>(release.get_future().share());
  auto worker = std::make_unique<DetachedWorker>();
  EXPECT_FALSE(worker->run(0.05, [hung](const CancellationToken&) { hung->wait(); }));
  worker.reset();  // would block here if the destructor joined the thread
  release.set_value();
}

}  // namespace
}  // namespace tovix::platform
