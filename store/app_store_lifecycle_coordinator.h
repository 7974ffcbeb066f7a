#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/notification_center.h"
#include "platform/sequence_checker.h"

namespace tovix::store {

// Ties the store to two application-wide notifications: whenever an
// application becomes the active one, the agent sessions are re-checked (at
// most once every 30 s) and the global hotkeys are started if they should run
// but do not; when the program is about to quit, the store is stopped.
// Main thread only.
class AppStoreLifecycleCoordinator final {
 public:
  static constexpr double kForegroundReconcileInterval = 30.0;

  struct Dependencies {
    // Where application activations are posted.
    platform::NotificationCenter& workspaceNotifications;
    // Where the program's termination is posted.
    platform::NotificationCenter& appNotifications;
    // The main loop: observers are delivered there and the work of each
    // notification runs there on a later turn.
    platform::Executor& mainLoop;
    const platform::Clock& clock;
  };

  struct ForegroundActions {
    std::function<void()> reconcileSessions;
    std::function<bool()> isHotkeyActive;
    // False while setup still has to be done for the signed-in user.
    std::function<bool()> canStartForeground;
    std::function<void()> startForeground;
  };

  // The centres and the loop must outlive the coordinator.
  static std::shared_ptr<AppStoreLifecycleCoordinator> make(Dependencies dependencies);
  AppStoreLifecycleCoordinator(const AppStoreLifecycleCoordinator&) = delete;
  AppStoreLifecycleCoordinator& operator=(const AppStoreLifecycleCoordinator&) = delete;
  ~AppStoreLifecycleCoordinator();

  // The actions are held strongly; each activation runs them through the
  // coordinator, which the observer holds weakly.
  void installForegroundReconcileObserver(ForegroundActions actions);
  void installTerminationObserver(std::function<void()> stopApp);
  // Removes every observer installed so far; the store does this first when
  // it stops, and a later start installs them again. The time of the last
  // reconcile is kept.
  void removeObservers();

 private:
  struct Observer {
    platform::NotificationCenter* center;
    platform::NotificationCenter::Token token;
  };

  explicit AppStoreLifecycleCoordinator(Dependencies dependencies) : dependencies_(dependencies) {}
  void handleForegroundActivation(const ForegroundActions& actions);

  Dependencies dependencies_;
  std::vector<Observer> observers_;
  platform::Date lastForegroundReconcileDate_ = -std::numeric_limits<platform::Date>::infinity();
  platform::SequenceChecker sequence_{"AppStoreLifecycleCoordinator"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
