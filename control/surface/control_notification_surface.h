#pragma once

#include "control/interactions/interaction_channel.h"
#include "control/notifications/notification_channel.h"

namespace tovix::control {

// The two ways into the notification store, handed to the apps and to the
// request cards instead of the store: toasts and interactions. Both channels
// hold the store weakly and belong to it.
struct ControlNotificationSurface {
  NotificationChannel& notificationChannel;
  InteractionChannel& interactionChannel;
};

}  // namespace tovix::control
