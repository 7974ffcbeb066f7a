#pragma once

#include <functional>

#include "control/notifications/system/system_notification.h"
#include "platform/executor.h"

namespace tovix::control {

// The application's notification delegate: every notification shows as a
// banner with its sound and badge, and every click brings the application
// forward on the main loop and does nothing more.
class NotificationService final : public SystemNotificationDelegate {
 public:
  // `activateApplication` raises the application's windows above the others.
  NotificationService(platform::WorkQueue& mainLoop, std::function<void()> activateApplication)
      : mainLoop_(mainLoop), activateApplication_(std::move(activateApplication)) {}

  NotificationPresentationOptions willPresent(const SystemNotification& notification) override;
  void didReceive(const SystemNotificationResponse& response) override;

 private:
  platform::WorkQueue& mainLoop_;
  std::function<void()> activateApplication_;
};

}  // namespace tovix::control
