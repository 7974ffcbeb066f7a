#include "mascot/media/video_download_coordinator.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

using Outcome = CoordinatedVideoDownloadOutcome;
using Progress = VideoPreparationProgress;
using Priority = VideoDownloadPriority;
constexpr auto foreground = Priority::foreground;
constexpr auto background = Priority::background;

// The work of one flight, held open until the test ends it.
struct FlightWork {
  Priority priority;
  std::int64_t queueWaitMilliseconds;
  VideoPreparationProgressCallback progress;
  platform::CancellationToken cancellation;
  platform::Completion<Outcome> done;
};

platform::Task<Outcome> awaitWork(platform::Completion<Outcome> done) { co_return co_await done.wait(); }

// What one caller saw.
struct Caller {
  std::vector<Progress> progress;
  std::vector<std::string> events;
  std::optional<Outcome> outcome;
  platform::CancellationToken cancellation;
};

class VideoDownloadCoordinatorTest : public ::testing::Test {
 protected:
  void ask(Caller& caller, const std::string& key, Priority priority, const std::string& operationID = "op") {
    VideoDownloadCoordinator::Request request{
        .key = key,
        .priority = priority,
        .operationID = operationID,
        .progress = [&caller](const Progress& value) { caller.progress.push_back(value); },
        .onQueued = [&caller] { caller.events.push_back("queued"); },
        .operationJoined = [&caller](const std::string& id) { caller.events.push_back("joined " + id); },
        .operationPromoted = [&caller] { caller.events.push_back("promoted"); },
        .operation = [this, key](Priority priority, std::int64_t waited, VideoPreparationProgressCallback progress,
                                 platform::CancellationToken cancellation) {
          started.push_back(key);
          auto& work =
              works.insert_or_assign(key, FlightWork{priority, waited, progress, cancellation, {}}).first->second;
          return awaitWork(work.done);
        }};
    platform::spawn(loop, coordinator->run(std::move(request), caller.cancellation),
                    [&caller](platform::Outcome<Outcome> outcome) { caller.outcome = outcome.take(); });
    loop.runPending();
  }

  // Ends every flight still open, and those they let start, so no task is
  // left suspended.
  void TearDown() override {
    for (bool ended = true; ended;) {
      ended = false;
      for (auto& [key, work] : works) ended = work.done.resolve(Outcome::cancelled()) || ended;
      loop.runPending();
    }
  }

  void end(const std::string& key, const Outcome& outcome) {
    works.at(key).done.resolve(outcome);
    loop.runPending();
  }

  // Callers outlive the test body, so TearDown can still deliver to them.
  Caller& newCaller() { return callers_.emplace_back(); }
  std::deque<Caller>& newCallers(std::size_t count) { return callerGroups_.emplace_back(count); }

  platform::ManualLoop loop;
  std::shared_ptr<VideoDownloadCoordinator> coordinator = VideoDownloadCoordinator::make(loop, loop.clock());
  std::vector<std::string> started;
  std::map<std::string, FlightWork> works;
  const Outcome fileA = Outcome::downloaded("/cache/a");

 private:
  std::deque<Caller> callers_;
  std::deque<std::deque<Caller>> callerGroups_;
};

TEST_F(VideoDownloadCoordinatorTest, RunsAtMostThreeFlightsAndStartsTheNextWhenOneEnds) {
  auto& callers = newCallers(4);
  for (int i = 0; i < 4; ++i) ask(callers[i], "k" + std::to_string(i), foreground);
  EXPECT_EQ(started, (std::vector<std::string>{"k0", "k1", "k2"}));
  loop.advance(1.5);
  end("k0", fileA);
  EXPECT_EQ(callers[0].outcome, fileA);
  EXPECT_EQ(started.back(), "k3");
  EXPECT_EQ(works.at("k3").queueWaitMilliseconds, 1500);
  EXPECT_EQ(works.at("k0").queueWaitMilliseconds, 0);
  EXPECT_FALSE(callers[3].outcome);
}

TEST_F(VideoDownloadCoordinatorTest, BackgroundFlightsHoldAtMostTwoSlotsAndForegroundTakesTheThird) {
  auto& callers = newCallers(4);
  for (int i = 0; i < 3; ++i) ask(callers[i], "b" + std::to_string(i), background);
  EXPECT_EQ(started, (std::vector<std::string>{"b0", "b1"}));
  ask(callers[3], "f", foreground);
  EXPECT_EQ(started, (std::vector<std::string>{"b0", "b1", "f"}));
  EXPECT_EQ(works.at("f").priority, foreground);
  end("f", fileA);
  EXPECT_EQ(started.size(), 3u) << "the third background flight still waits for a background slot";
  end("b0", Outcome::failed());
  EXPECT_EQ(started.back(), "b2");
  EXPECT_EQ(works.at("b2").priority, background);
}

TEST_F(VideoDownloadCoordinatorTest, QueuedForegroundFlightsStartBeforeQueuedBackgroundOnesOldestFirst) {
  auto& callers = newCallers(7);
  const std::vector<std::pair<std::string, Priority>> asks = {
      {"f1", foreground}, {"f2", foreground}, {"f3", foreground}, {"b4", background},
      {"f5", foreground}, {"b6", background}, {"f7", foreground}};
  for (std::size_t i = 0; i < asks.size(); ++i) ask(callers[i], asks[i].first, asks[i].second);
  for (const auto* key : {"f1", "f2", "f3", "f5", "f7"}) end(key, fileA);
  EXPECT_EQ(started, (std::vector<std::string>{"f1", "f2", "f3", "f5", "f7", "b4", "b6"}));
}

TEST_F(VideoDownloadCoordinatorTest, AForegroundJoinerPromotesAQueuedBackgroundFlightOnce) {
  auto& running = newCallers(3);
  auto& creator = newCaller();
  auto& laterForeground = newCaller();
  auto& joiner = newCaller();
  auto& secondJoiner = newCaller();
  for (int i = 0; i < 3; ++i) ask(running[i], "f" + std::to_string(i), foreground);
  ask(creator, "x", background, "op-x");
  ask(laterForeground, "y", foreground);
  ask(joiner, "x", foreground, "op-joiner");
  ask(secondJoiner, "x", foreground);
  EXPECT_EQ(creator.events, (std::vector<std::string>{"queued", "promoted"}));
  EXPECT_EQ(joiner.events, (std::vector<std::string>{"joined op-x"}));
  end("f0", fileA);
  EXPECT_EQ(started.back(), "x") << "ranks among foreground flights by its first sequence";
  EXPECT_EQ(works.at("x").priority, foreground);
  end("f1", fileA);
  EXPECT_EQ(started.back(), "y");
}

TEST_F(VideoDownloadCoordinatorTest, AForegroundJoinerLeavesARunningBackgroundFlightAsItIs) {
  auto& b0 = newCaller();
  auto& b1 = newCaller();
  auto& joiner = newCaller();
  auto& b2 = newCaller();
  auto& f = newCaller();
  ask(b0, "b0", background);
  ask(b1, "b1", background);
  ask(joiner, "b0", foreground);
  EXPECT_EQ(b0.events, (std::vector<std::string>{"queued"}));
  ask(b2, "b2", background);
  EXPECT_EQ(started, (std::vector<std::string>{"b0", "b1"})) << "b0 still counts against the background limit";
  ask(f, "f", foreground);
  EXPECT_EQ(started.back(), "f");
  end("b0", fileA);
  EXPECT_EQ(joiner.outcome, fileA);
  EXPECT_EQ(started.back(), "b2");
}

TEST_F(VideoDownloadCoordinatorTest, JoinersShareTheFlightsProgressAndOutcome) {
  auto& first = newCaller();
  auto& second = newCaller();
  ask(first, "k", foreground, "op-first");
  EXPECT_EQ(first.progress, (std::vector<Progress>{Progress::queued()}));
  EXPECT_EQ(first.events, (std::vector<std::string>{"queued"}));
  works.at("k").progress(Progress::downloading(10, 100));
  loop.runPending();
  ask(second, "k", foreground, "op-second");
  EXPECT_EQ(second.events, (std::vector<std::string>{"joined op-first"}));
  works.at("k").progress(Progress::downloading(100, 100));
  loop.runPending();
  end("k", fileA);
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(first.progress, (std::vector<Progress>{Progress::queued(), Progress::downloading(10, 100),
                                                   Progress::downloading(100, 100)}));
  EXPECT_EQ(second.progress,
            (std::vector<Progress>{Progress::downloading(10, 100), Progress::downloading(100, 100)}));
  EXPECT_EQ(first.outcome, fileA);
  EXPECT_EQ(second.outcome, fileA);
}

TEST_F(VideoDownloadCoordinatorTest, CancellingOneWaiterReleasesOnlyThatWaiter) {
  auto& first = newCaller();
  auto& second = newCaller();
  ask(first, "k", foreground);
  ask(second, "k", foreground);
  first.cancellation.cancel();
  loop.runPending();
  EXPECT_EQ(first.outcome, Outcome::cancelled());
  EXPECT_FALSE(second.outcome);
  EXPECT_FALSE(works.at("k").cancellation.isCancelled());
  end("k", fileA);
  EXPECT_EQ(second.outcome, fileA);
  EXPECT_EQ(first.outcome, Outcome::cancelled());
}

TEST_F(VideoDownloadCoordinatorTest, AQueuedFlightWithoutWaitersIsDroppedUnrun) {
  auto& running = newCallers(3);
  auto& dropped = newCaller();
  auto& next = newCaller();
  for (int i = 0; i < 3; ++i) ask(running[i], "f" + std::to_string(i), foreground);
  ask(dropped, "x", foreground);
  ask(next, "y", foreground);
  dropped.cancellation.cancel();
  loop.runPending();
  EXPECT_EQ(dropped.outcome, Outcome::cancelled());
  end("f0", fileA);
  EXPECT_EQ(started.back(), "y");
  EXPECT_EQ(works.count("x"), 0u);
}

TEST_F(VideoDownloadCoordinatorTest, ARunningFlightWithoutWaitersIsCancelledAndStillJoinedUntilItEnds) {
  auto& only = newCaller();
  auto& late = newCaller();
  auto& fresh = newCaller();
  ask(only, "k", foreground, "op-only");
  only.cancellation.cancel();
  loop.runPending();
  EXPECT_EQ(only.outcome, Outcome::cancelled());
  EXPECT_TRUE(works.at("k").cancellation.isCancelled());
  ask(late, "k", foreground);
  EXPECT_EQ(late.events, (std::vector<std::string>{"joined op-only"}));
  end("k", Outcome::cancelled());
  EXPECT_EQ(late.outcome, Outcome::cancelled());
  ask(fresh, "k", foreground);
  EXPECT_EQ(fresh.events, (std::vector<std::string>{"queued"}));
  EXPECT_EQ(started, (std::vector<std::string>{"k", "k"}));
}

TEST_F(VideoDownloadCoordinatorTest, ACallerCancelledBeforeAskingMakesNoFlight) {
  auto& caller = newCaller();
  caller.cancellation.cancel();
  ask(caller, "k", foreground);
  EXPECT_EQ(caller.outcome, Outcome::cancelled());
  EXPECT_TRUE(caller.progress.empty());
  EXPECT_TRUE(caller.events.empty());
  EXPECT_TRUE(started.empty());
}

TEST_F(VideoDownloadCoordinatorTest, WorkThatThrowsEndsTheFlightWithAnOutcome) {
  struct Case {
    std::exception_ptr error;
    Outcome expected;
  };
  const std::vector<Case> cases = {{std::make_exception_ptr(platform::CancelledError()), Outcome::cancelled()},
                                   {std::make_exception_ptr(std::runtime_error("disk full")), Outcome::failed()}};
  for (const auto& [error, expected] : cases) {
    Caller caller, after;
    ask(caller, "k", foreground);
    works.at("k").done.fail(error);
    loop.runPending();
    EXPECT_EQ(caller.outcome, expected);
    ask(after, "k", foreground);
    EXPECT_EQ(after.events, (std::vector<std::string>{"queued"})) << "the failed flight is gone";
    end("k", fileA);
  }
}

}  // namespace
}  // namespace tovix::mascot
