#pragma once

#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/notifications/notification_message.h"

namespace tovix::control {

// A request to show one toast: its row, saved unchanged, and how it lives.
struct ToastNotificationDelivery {
  // `message.id` is the toast's id, `message.sourceId` its source.
  NotificationMessage message;
  std::optional<std::string> sessionId;
  // Seconds the toast stays live.
  double duration = 0;
  // A live toast of the same source with the same key is replaced.
  std::optional<std::string> dedupeKey;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;
};

}  // namespace tovix::control
