#include "control/notifications/notification_category.h"

#include "platform/enum_names.h"

namespace tovix::control {

namespace {

using C = NotificationCategory;

constexpr auto kNames = platform::enumNames<C>({
    {C::permissionRequest, "permission_request"},
    {C::idleAlert, "idle_alert"},
    {C::elicitationDialog, "elicitation_dialog"},
    {C::sessionLifecycle, "session_lifecycle"},
    {C::taskCompleted, "task_completed"},
    {C::toolFailed, "tool_failed"},
    {C::generationComplete, "generation_complete"},
    {C::generationFailed, "generation_failed"},
    {C::auth, "auth"},
    {C::system, "system"},
    {C::pluginNotification, "plugin_notification"},
});
static_assert(kNames.size() == kAllNotificationCategories.size());

}  // namespace

std::string_view rawValue(NotificationCategory category) { return kNames.name(category); }

std::optional<NotificationCategory> notificationCategoryFromRawValue(std::string_view text) {
  return kNames.parse(text);
}

}  // namespace tovix::control
