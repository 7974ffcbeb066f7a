#pragma once

#include <string>

#include "control/notifications/toast_notification_delivery.h"
#include "platform/uuid.h"

namespace tovix::control {

// Where the notification channel hands toasts: the notification store.
class NotificationChannelBackend {
 public:
  virtual ~NotificationChannelBackend() = default;
  // Makes the toast live, saves its row and announces the change.
  virtual void persistToastNotification(const ToastNotificationDelivery& delivery) = 0;
  // Ends that live toast, if there is one, and announces the change.
  virtual void dismissToastNotification(const platform::Uuid& id) = 0;
  // Ends every live toast of the session, announcing it when there was one.
  virtual void dismissToastNotificationsForSession(const std::string& sessionId) = 0;
};

}  // namespace tovix::control
