#pragma once

#include <string>

#include "apps/model/notifications_context.h"
#include "control/notifications/notification_channel.h"

namespace tovix::apps {

// Builds each app's toast operations over the notification channel, which
// must outlive the contexts. A toast carries the app id as its plugin id and
// the lifecycle identity of the surface projection it is shown in, if any.
// Main thread only.
class AppRuntimeNotificationControl {
 public:
  explicit AppRuntimeNotificationControl(const control::NotificationChannel& notificationSurface)
      : notificationSurface_(notificationSurface) {}

  NotificationsContext context(const std::string& appId) const;

 private:
  const control::NotificationChannel& notificationSurface_;
};

}  // namespace tovix::apps
