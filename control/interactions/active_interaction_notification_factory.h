#pragma once

#include <optional>

#include "control/interactions/interaction_request.h"
#include "control/notifications/notification_message.h"

namespace tovix::control {

namespace ActiveInteractionNotificationFactory {

// The pending request row of an admitted request, with a new id that becomes
// the interaction's id; none for a notification type that gets no row.
std::optional<NotificationMessage> makeMessage(const InteractionRequest& request, platform::Date now);

}  // namespace ActiveInteractionNotificationFactory

}  // namespace tovix::control
