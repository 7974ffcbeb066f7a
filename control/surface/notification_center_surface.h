#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "control/notifications/notification_center_reading.h"
#include "control/surface/interaction_action_router.h"

namespace tovix::control {

// The inbox as the menu-bar panel, the dashboard's request views and the
// connection doctor see it: the lists and counters, marking rows read, and
// bringing a request's terminal forward. Holds no state. Main thread only.
class NotificationCenterSurface {
 public:
  struct Snapshot {
    std::vector<NotificationMessage> pending;
    std::vector<NotificationMessage> history;
    // The pending rows, then the history rows.
    std::vector<NotificationMessage> all;
    NotificationCounts counts;
    std::int64_t unread = 0;
  };

  // All three must outlive the surface.
  NotificationCenterSurface(const NotificationCenterReading& readModel, NotificationCenterMutating& actionHandler,
                            InteractionActionRouter& interactionActionRouter)
      : readModel_(readModel), actionHandler_(actionHandler), router_(interactionActionRouter) {}

  Snapshot snapshot() const;
  void markAsRead(const platform::Uuid& id) { actionHandler_.markAsRead(id); }
  void markAllAsRead() { actionHandler_.markAllAsRead(); }
  bool canOpenTerminal(const platform::Uuid& interactionId) const { return router_.canOpenTerminal(interactionId); }
  bool openTerminal(const platform::Uuid& interactionId) {
    return router_.perform({InteractionAction::OpenTerminal{interactionId}});
  }
  std::int64_t totalCount() const { return readModel_.totalCount(); }
  std::optional<NotificationMessage> latest() const { return readModel_.latest(); }

 private:
  const NotificationCenterReading& readModel_;
  NotificationCenterMutating& actionHandler_;
  InteractionActionRouter& router_;
};

}  // namespace tovix::control
