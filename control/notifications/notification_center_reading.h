#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "control/notifications/notification_counts.h"
#include "control/notifications/notification_message.h"
#include "platform/uuid.h"

namespace tovix::control {

// The inbox of notification rows as the menu-bar panel, the dashboard and
// the connection doctor read it. Main thread only.
class NotificationCenterReading {
 public:
  virtual ~NotificationCenterReading() = default;
  // As of the last reload.
  virtual const std::vector<NotificationMessage>& pending() const = 0;
  virtual const std::vector<NotificationMessage>& history() const = 0;
  virtual std::int64_t unread() const = 0;
  virtual const NotificationCounts& counts() const = 0;
  // Read from the table now, archived rows included: 0 and none when the
  // read fails.
  virtual std::int64_t totalCount() const = 0;
  virtual std::optional<NotificationMessage> latest() const = 0;
};

// Marks inbox rows read; each reloads the lists.
class NotificationCenterMutating {
 public:
  virtual ~NotificationCenterMutating() = default;
  virtual void markAsRead(const platform::Uuid& id) = 0;
  virtual void markAllAsRead() = 0;
};

}  // namespace tovix::control
