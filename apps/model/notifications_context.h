#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control/notifications/notification_category.h"
#include "platform/uuid.h"

namespace tovix::apps {

// A toast an app asks for; it is shown with the app id as its plugin id.
struct AppToastRequest {
  std::string title;
  std::optional<std::string> body;
  control::NotificationCategory category = control::NotificationCategory::system;
  std::optional<std::string> sessionId;
  double durationSeconds = 0;
  std::optional<std::string> dedupeKey;
};

struct NotificationsContext {
  // The new toast's id; absent when refused.
  std::function<std::optional<platform::Uuid>(const AppToastRequest&)> showToastHandler;
  // Nothing happens once the notification store is gone.
  std::function<void(const platform::Uuid& toastId)> dismissToastHandler;
};

}  // namespace tovix::apps
