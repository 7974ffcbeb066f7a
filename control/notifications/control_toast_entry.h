#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/notifications/notification_message.h"
#include "control/notifications/toast_runtime_registry.h"

namespace tovix::control {

// A live toast as the control layer sees it; `notification.id` is its id.
struct ControlToastEntry {
  NotificationMessage notification;
  platform::Date startedAt = 0;
  platform::Date expiresAt = 0;
  std::optional<std::string> sessionId;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;

  static ControlToastEntry make(const ToastState& state) {
    return {state.notification, state.startedAt, state.expiresAt, state.sessionId, state.lifecycleIdentity};
  }

  bool operator==(const ControlToastEntry&) const = default;
};

// The registry's live toasts as entries, oldest first.
inline std::vector<ControlToastEntry> orderedToastEntries(const ToastRuntimeRegistry& registry) {
  std::vector<ControlToastEntry> entries;
  for (const auto& state : registry.orderedToasts()) entries.push_back(ControlToastEntry::make(state));
  return entries;
}

}  // namespace tovix::control
