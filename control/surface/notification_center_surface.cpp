#include "control/surface/notification_center_surface.h"

namespace tovix::control {

NotificationCenterSurface::Snapshot NotificationCenterSurface::snapshot() const {
  Snapshot snapshot{.pending = readModel_.pending(), .history = readModel_.history()};
  snapshot.all = snapshot.pending;
  snapshot.all.insert(snapshot.all.end(), snapshot.history.begin(), snapshot.history.end());
  snapshot.counts = readModel_.counts();
  snapshot.unread = readModel_.unread();
  return snapshot;
}

}  // namespace tovix::control
