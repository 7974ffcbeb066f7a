#include "control/notifications/system/notification_service.h"

namespace tovix::control {

NotificationPresentationOptions NotificationService::willPresent(const SystemNotification&) {
  using Options = NotificationPresentationOptions;
  return {Options::banner | Options::sound | Options::badge};
}

void NotificationService::didReceive(const SystemNotificationResponse&) { mainLoop_.post(activateApplication_); }

}  // namespace tovix::control
