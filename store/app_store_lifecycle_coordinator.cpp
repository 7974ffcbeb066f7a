#include "store/app_store_lifecycle_coordinator.h"

#include <utility>

#include "platform/application_notifications.h"

namespace tovix::store {

std::shared_ptr<AppStoreLifecycleCoordinator> AppStoreLifecycleCoordinator::make(Dependencies dependencies) {
  return std::shared_ptr<AppStoreLifecycleCoordinator>(new AppStoreLifecycleCoordinator(dependencies));
}

AppStoreLifecycleCoordinator::~AppStoreLifecycleCoordinator() { removeObservers(); }

void AppStoreLifecycleCoordinator::installForegroundReconcileObserver(ForegroundActions actions) {
  sequence_.check();
  auto& center = dependencies_.workspaceNotifications;
  auto& loop = dependencies_.mainLoop;
  const auto entry = lifetime_.entry();
  const auto shared = std::make_shared<const ForegroundActions>(std::move(actions));
  const auto token = center.addObserver(platform::kApplicationDidActivateNotification, loop,
                                        [this, entry, shared, &loop](const platform::Notification&) {
                                          loop.post([this, entry, shared] {
                                            if (entry.enter()) handleForegroundActivation(*shared);
                                          });
                                        });
  observers_.push_back({&center, token});
}

void AppStoreLifecycleCoordinator::installTerminationObserver(std::function<void()> stopApp) {
  sequence_.check();
  auto& center = dependencies_.appNotifications;
  auto& loop = dependencies_.mainLoop;
  const auto token =
      center.addObserver(platform::kApplicationWillTerminateNotification, loop,
                         [stopApp = std::move(stopApp), &loop](const platform::Notification&) { loop.post(stopApp); });
  observers_.push_back({&center, token});
}

void AppStoreLifecycleCoordinator::removeObservers() {
  for (const auto& observer : observers_) observer.center->removeObserver(observer.token);
  observers_.clear();
}

void AppStoreLifecycleCoordinator::handleForegroundActivation(const ForegroundActions& actions) {
  sequence_.check();
  const auto current = dependencies_.clock.now();
  if (current - lastForegroundReconcileDate_ >= kForegroundReconcileInterval) {
    lastForegroundReconcileDate_ = current;
    actions.reconcileSessions();
  }
  if (actions.canStartForeground() && !actions.isHotkeyActive()) actions.startForeground();
}

}  // namespace tovix::store
