#pragma once

#include <string>
#include <vector>

#include "control/notifications/notification_channel_backend.h"

namespace tovix::apps::testing {

// Stands in for the notification store behind a notification channel.
class RecordingToastBackend final : public control::NotificationChannelBackend {
 public:
  void persistToastNotification(const control::ToastNotificationDelivery& delivery) override {
    deliveries.push_back(delivery);
  }
  void dismissToastNotification(const platform::Uuid&) override {}
  void dismissToastNotificationsForSession(const std::string& sessionId) override {
    dismissedSessions.push_back(sessionId);
  }

  std::vector<control::ToastNotificationDelivery> deliveries;
  std::vector<std::string> dismissedSessions;
};

}  // namespace tovix::apps::testing
