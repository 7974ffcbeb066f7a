#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control/notifications/notification_counts.h"
#include "control/notifications/notification_message.h"
#include "platform/clock.h"
#include "platform/database_queue.h"
#include "platform/uuid.h"

namespace tovix::control {

// The result of one load of the "notifications" table.
struct NotificationSnapshots {
  // Pending rows without plugin questions: elicitations, then permission
  // requests, then the rest; by priority, urgent first; then oldest first.
  std::vector<NotificationMessage> pending;
  // The newest kHistoryLimit unarchived, resolved rows, newest first.
  std::vector<NotificationMessage> history;
  std::int64_t unread = 0;
  NotificationCounts counts;
};

// Every statement the notification store runs on the "notifications" table of
// one per-user database. Each operation is one access of the database queue
// and blocks until it has run. A row that does not decode is left out of
// every list and logged; it never fails a load.
class NotificationRepository {
 public:
  static constexpr std::size_t kHistoryLimit = 50;

  NotificationRepository(std::shared_ptr<platform::DatabaseQueue> db, const platform::Clock& clock);

  // Pending rows are those not snoozed until `now` or later. Throws on a
  // failed statement.
  NotificationSnapshots loadSnapshots(platform::Date now) const;
  // Inserts the row, or replaces every column of the row with its id.
  void save(const NotificationMessage& row) const;
  // As save(), for each row, in one transaction: all are written or none.
  void save(const std::vector<NotificationMessage>& rows) const;
  // Changes the row with `id` and writes all its columns back; a missing row
  // is logged and is not an error. Throws when the row does not decode.
  void update(const platform::Uuid& id, const std::function<void(NotificationMessage&)>& mutation) const;
  // Closes every unarchived pending row as unknown, inactive and read: for
  // when no live interaction stands behind any of them.
  void reconcileOrphanedPending() const;
  // Pending, unarchived rows with a live interaction behind them, snoozed or
  // not, without plugin questions; in no particular order.
  std::vector<NotificationMessage> activePendingRowsExcludingAsks() const;
  // Marks every unarchived unread row read, keeping a read time it has.
  void markAllAsRead() const;
  // Every row, archived ones included; 0 when the read fails.
  std::int64_t totalCount() const;
  // The most recently created row; nothing when there is none or the read fails.
  std::optional<NotificationMessage> latest() const;

 private:
  std::shared_ptr<platform::DatabaseQueue> db_;
  const platform::Clock& clock_;
};

}  // namespace tovix::control
