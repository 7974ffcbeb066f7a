#pragma once

#include <memory>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/notifications/notification_category.h"
#include "control/notifications/notification_channel_backend.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// How apps show toasts: builds the toast's row and delivery and hands them to
// the backend, which it never keeps alive. Main thread only.
class NotificationChannel {
 public:
  struct ToastRequest {
    std::string title;
    std::optional<std::string> body;
    NotificationCategory category = NotificationCategory::system;
    // Who shows the toast: an app id or an agent's source text.
    std::optional<std::string> pluginId;
    // Used only when both are given; otherwise the row gets a "toast" payload.
    std::optional<std::string> payloadType;
    std::optional<std::string> payload;
    std::optional<std::string> sessionId;
    // Seconds the toast stays live.
    double duration = 0;
    std::optional<std::string> dedupeKey;
    std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;
  };

  NotificationChannel(std::weak_ptr<NotificationChannelBackend> backend, const platform::Clock& clock);

  // Returns the new toast's id, also when the backend is gone and nothing shows.
  platform::Uuid showToast(const ToastRequest& request) const;

  // The backend while it lives, for dismissing toasts.
  std::shared_ptr<NotificationChannelBackend> backend() const { return backend_.lock(); }

 private:
  std::weak_ptr<NotificationChannelBackend> backend_;
  const platform::Clock& clock_;
};

}  // namespace tovix::control
