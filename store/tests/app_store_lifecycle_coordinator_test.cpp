#include "store/app_store_lifecycle_coordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application_notifications.h"
#include "platform/manual_loop.h"

namespace tovix::store {
namespace {

constexpr platform::Date kStart = 1'750'000'000.0;

// A store seen through the closures it hands the coordinator: records what
// was called, in order.
struct RecordingStore {
  bool hotkeyActive = false;
  bool canStartForeground = true;
  std::vector<std::string> calls;

  AppStoreLifecycleCoordinator::ForegroundActions actions() {
    return {.reconcileSessions = [this] { calls.emplace_back("reconcile"); },
            .isHotkeyActive =
                [this] {
                  calls.emplace_back("isActive?");
                  return hotkeyActive;
                },
            .canStartForeground =
                [this] {
                  calls.emplace_back("canStart?");
                  return canStartForeground;
                },
            .startForeground = [this] { calls.emplace_back("start"); }};
  }
};

class LifecycleCoordinatorTest : public ::testing::Test {
 protected:
  void activateAt(platform::Date offset) {
    loop.clock().setNow(kStart + offset);
    workspace.post(platform::kApplicationDidActivateNotification);
    loop.runPending();
  }

  platform::ManualLoop loop{kStart};
  platform::NotificationCenter workspace;
  platform::NotificationCenter app;
  std::shared_ptr<AppStoreLifecycleCoordinator> coordinator = AppStoreLifecycleCoordinator::make(
      {.workspaceNotifications = workspace, .appNotifications = app, .mainLoop = loop, .clock = loop.clock()});
  RecordingStore store{.hotkeyActive = true};
};

// Activation times (seconds after the start) and whether each reconciles.
struct SpacingCase {
  const char* name;
  std::vector<std::pair<double, bool>> activations;
};

TEST_F(LifecycleCoordinatorTest, ReconcilesAtMostOnceEveryThirtySecondsSinceTheLastReconcile) {
  const std::vector<SpacingCase> cases = {
      {"spacing counts from the last reconcile", {{0, true}, {10, false}, {29.9, false}, {31, true}, {40, false}}},
      {"exactly thirty seconds reconciles", {{0, true}, {30.0, true}, {60.0, true}}},
      {"a clock going backwards waits for thirty seconds after the stored date",
       {{100, true}, {50, false}, {129, false}, {130, true}}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto fresh = AppStoreLifecycleCoordinator::make(
        {.workspaceNotifications = workspace, .appNotifications = app, .mainLoop = loop, .clock = loop.clock()});
    fresh->installForegroundReconcileObserver(store.actions());
    for (const auto& [offset, reconciles] : testCase.activations) {
      store.calls.clear();
      activateAt(offset);
      EXPECT_EQ(!store.calls.empty() && store.calls.front() == "reconcile", reconciles) << "at " << offset;
    }
  }
}

TEST_F(LifecycleCoordinatorTest, StartsTheHotkeysOnlyWhenAllowedAndNotRunning) {
  struct Case {
    bool canStart;
    bool active;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {false, false, {"canStart?"}},
      {true, true, {"canStart?", "isActive?"}},
      {true, false, {"canStart?", "isActive?", "start"}},
  };
  coordinator->installForegroundReconcileObserver(store.actions());
  activateAt(0);  // the first reconcile, out of the way
  for (const auto& testCase : cases) {
    store.canStartForeground = testCase.canStart;
    store.hotkeyActive = testCase.active;
    store.calls.clear();
    activateAt(1);
    EXPECT_EQ(store.calls, testCase.calls) << "canStart " << testCase.canStart << " active " << testCase.active;
  }
}

TEST_F(LifecycleCoordinatorTest, ActivationReconcilesBeforeCheckingTheHotkeys) {
  store.hotkeyActive = false;
  coordinator->installForegroundReconcileObserver(store.actions());
  activateAt(0);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"reconcile", "canStart?", "isActive?", "start"}));
}

TEST_F(LifecycleCoordinatorTest, TerminationStopsTheStoreOnALaterTurn) {
  int stops = 0;
  coordinator->installTerminationObserver([&] { ++stops; });
  app.post(platform::kApplicationWillTerminateNotification);
  workspace.post(platform::kApplicationWillTerminateNotification);  // another centre: not observed
  EXPECT_EQ(stops, 0);
  loop.runPending();
  EXPECT_EQ(stops, 1);
}

TEST_F(LifecycleCoordinatorTest, RemovedObserversAndAReleasedCoordinatorDoNothing) {
  int stops = 0;
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "released" : "observers removed");
    auto subject = AppStoreLifecycleCoordinator::make(
        {.workspaceNotifications = workspace, .appNotifications = app, .mainLoop = loop, .clock = loop.clock()});
    subject->installForegroundReconcileObserver(store.actions());
    subject->installTerminationObserver([&] { ++stops; });
    if (release) {
      subject.reset();
    } else {
      subject->removeObservers();
    }
    store.calls.clear();
    activateAt(0);
    app.post(platform::kApplicationWillTerminateNotification);
    loop.runPending();
    EXPECT_TRUE(store.calls.empty());
    EXPECT_EQ(stops, 0);
  }
}

TEST_F(LifecycleCoordinatorTest, AReleasedCoordinatorIgnoresAnActivationAlreadyQueued) {
  coordinator->installForegroundReconcileObserver(store.actions());
  workspace.post(platform::kApplicationDidActivateNotification);
  loop.post([&] { coordinator.reset(); });  // runs before the activation's own task
  loop.runPending();
  EXPECT_TRUE(store.calls.empty());
}

TEST_F(LifecycleCoordinatorTest, TheLastReconcileSurvivesReinstalling) {
  coordinator->installForegroundReconcileObserver(store.actions());
  activateAt(0);
  coordinator->removeObservers();
  coordinator->installForegroundReconcileObserver(store.actions());
  store.calls.clear();
  activateAt(10);
  EXPECT_TRUE(store.calls.empty() || store.calls.front() != "reconcile");
  EXPECT_EQ(store.calls.size(), 2U) << "one activation, one observer";
}

}  // namespace
}  // namespace tovix::store
