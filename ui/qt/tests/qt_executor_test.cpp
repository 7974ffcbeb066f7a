#include "ui/qt/qt_executor.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <string>
#include <thread>

#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui {
namespace {

// These run Qt's real loop with timers of a few milliseconds: the adapter is
// what is under test, so there is no clock to fake.
class UiQtExecutor : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  // Runs the loop until `done` is called or a second passes.
  void runUntilDone() {
    QTimer::singleShot(1000, &loop_, [this] {
      ADD_FAILURE() << "timed out";
      loop_.quit();
    });
    loop_.exec();
  }
  void done() { loop_.quit(); }

  QEventLoop loop_;
  QtExecutor executor_;
  std::string ran_;
};

TEST_F(UiQtExecutor, RunsPostedJobsLaterInOrderFromAnyThread) {
  executor_.post([&] {
    ran_ += "a";
    executor_.post([&] {
      ran_ += "c";
      done();
    });
  });
  std::thread([&] { executor_.post([&] { ran_ += "b"; }); }).join();
  EXPECT_EQ(ran_, "") << "never inline";

  runUntilDone();
  EXPECT_EQ(ran_, "abc");
}

TEST_F(UiQtExecutor, TimersRunInDueOrderUnlessCancelled) {
  const double start = executor_.uptime();
  double lateRanAt = 0;
  // Far enough apart that a busy machine pausing between the two calls
  // cannot swap their due times.
  executor_.postAfter(0.05, [&] {
    ran_ += "late";
    lateRanAt = executor_.uptime();
    done();
  });
  executor_.postAfter(0.002, [&] { ran_ += "early,"; });
  platform::TimerHandle cancelled = executor_.postAfter(0.005, [&] { ran_ += "cancelled,"; });
  cancelled.cancel();

  runUntilDone();
  EXPECT_EQ(ran_, "early,late");
  EXPECT_GE(lateRanAt - start, 0.05);
}

TEST_F(UiQtExecutor, RepeatingTimersRunEveryIntervalUntilCancelled) {
  int runs = 0;
  platform::TimerHandle ticking;
  ticking = executor_.repeat(0.002, [&] {
    if (++runs == 3) {
      ticking.cancel();
      executor_.postAfter(0.01, [&] { done(); });
    }
  });

  runUntilDone();
  EXPECT_EQ(runs, 3);
}

TEST_F(UiQtExecutor, JobsStillQueuedWhenTheExecutorGoesDoNotRun) {
  bool ran = false;
  {
    QtExecutor shortLived;
    shortLived.post([&] { ran = true; });
    shortLived.postAfter(0, [&] { ran = true; });
  }
  executor_.postAfter(0.005, [&] { done(); });
  runUntilDone();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tovix::ui
