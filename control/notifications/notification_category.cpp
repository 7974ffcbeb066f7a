#include "control/notifications/notification_category.h"

namespace tovix::control {

std::string_view rawValue(NotificationCategory category) {
  switch (category) {
    case NotificationCategory::permissionRequest: return "permission_request";
    case NotificationCategory::idleAlert: return "idle_alert";
    case NotificationCategory::elicitationDialog: return "elicitation_dialog";
    case NotificationCategory::sessionLifecycle: return "session_lifecycle";
    case NotificationCategory::taskCompleted: return "task_completed";
    case NotificationCategory::toolFailed: return "tool_failed";
    case NotificationCategory::generationComplete: return "generation_complete";
    case NotificationCategory::generationFailed: return "generation_failed";
    case NotificationCategory::auth: return "auth";
    case NotificationCategory::system: return "system";
    case NotificationCategory::pluginNotification: return "plugin_notification";
  }
  return "system";
}

std::optional<NotificationCategory> notificationCategoryFromRawValue(std::string_view text) {
  for (const auto category : kAllNotificationCategories) {
    if (rawValue(category) == text) return category;
  }
  return std::nullopt;
}

}  // namespace tovix::control
