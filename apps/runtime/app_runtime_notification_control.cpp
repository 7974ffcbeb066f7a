#include "apps/runtime/app_runtime_notification_control.h"

#include "apps/surface_layout/tovix_surface_projection_scope.h"

namespace tovix::apps {

NotificationsContext AppRuntimeNotificationControl::context(const std::string& appId) const {
  const control::NotificationChannel& channel = notificationSurface_;
  return {
      .showToastHandler = [&channel, appId](const AppToastRequest& toast) -> std::optional<platform::Uuid> {
        return channel.showToast({.title = toast.title,
                                  .body = toast.body,
                                  .category = toast.category,
                                  .pluginId = appId,
                                  .sessionId = toast.sessionId,
                                  .duration = toast.durationSeconds,
                                  .dedupeKey = toast.dedupeKey,
                                  .lifecycleIdentity = TovixSurfaceProjectionScope::lifecycleIdentity()});
      },
      .dismissToastHandler =
          [&channel](const platform::Uuid& toastId) {
            if (const auto backend = channel.backend()) backend->dismissToastNotification(toastId);
          },
  };
}

}  // namespace tovix::apps
