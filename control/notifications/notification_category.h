#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tovix::control {

// What a notification row is about. Stored as its raw text.
enum class NotificationCategory : std::uint8_t {
  permissionRequest,
  idleAlert,
  elicitationDialog,
  sessionLifecycle,
  taskCompleted,
  toolFailed,
  generationComplete,
  generationFailed,
  auth,
  system,
  pluginNotification,
};

inline constexpr std::array<NotificationCategory, 11> kAllNotificationCategories{
    NotificationCategory::permissionRequest,  NotificationCategory::idleAlert,
    NotificationCategory::elicitationDialog,  NotificationCategory::sessionLifecycle,
    NotificationCategory::taskCompleted,      NotificationCategory::toolFailed,
    NotificationCategory::generationComplete, NotificationCategory::generationFailed,
    NotificationCategory::auth,               NotificationCategory::system,
    NotificationCategory::pluginNotification};

// The snake-case text: "permission_request", "task_completed", ...
std::string_view rawValue(NotificationCategory category);
// Exact, case-sensitive match against the raw texts.
std::optional<NotificationCategory> notificationCategoryFromRawValue(std::string_view text);

}  // namespace tovix::control
