#include "control/notifications/notification_repository.h"

#include <string>

#include "control/notifications/notification_columns.h"
#include "control/notifications/notification_payloads.h"
#include "platform/database_dates.h"
#include "platform/log.h"

namespace tovix::control {
namespace {

using platform::SqliteConnection;
using platform::SqliteStatement;
using platform::SqliteValue;

constexpr std::size_t kHistoryLimit = 50;

void logLine(const std::string& text) { platform::outputLine("[NotificationRepository] " + text); }

// The decodable rows of a query whose result starts with rowid, then the
// columns of NotificationColumns.
std::vector<NotificationMessage> fetchRows(SqliteConnection& db, const std::string& where,
                                           const std::vector<SqliteValue>& values = {}) {
  SqliteStatement statement(db, "SELECT rowid, " + NotificationColumns::list() + " FROM notifications " + where);
  statement.bind(values);
  std::vector<NotificationMessage> rows;
  while (statement.step()) {
    try {
      rows.push_back(NotificationColumns::read(statement, 1));
    } catch (const NotificationRowError& error) {
      logLine("skipped row " + std::to_string(statement.integer(0)) + ", which does not decode: " + error.what());
    }
  }
  return rows;
}

std::int64_t count(SqliteConnection& db, const std::string& sql) { return db.integer(sql).value_or(0); }

NotificationCounts computeCounts(SqliteConnection& db, std::int64_t unread,
                                 const std::vector<NotificationMessage>& pendingRows) {
  NotificationCounts counts;
  counts.pendingTotal = static_cast<std::int64_t>(pendingRows.size());
  counts.unread = unread;
  for (const auto& row : pendingRows) {
    if (row.category == NotificationCategory::permissionRequest) ++counts.activeRequests;
    if (row.category == NotificationCategory::elicitationDialog) ++counts.activeElicitations;
    ++counts.activeBySource[row.sourceId];
  }
  SqliteStatement bySource(db,
                           "SELECT source_id, COUNT(*) AS c FROM notifications WHERE is_read=0 AND archived_at IS NULL "
                           "GROUP BY source_id");
  while (bySource.step()) counts.unreadBySource[bySource.text(0)] = bySource.integer(1);
  return counts;
}

}  // namespace

NotificationRepository::NotificationRepository(std::shared_ptr<platform::DatabaseQueue> db,
                                               const platform::Clock& clock)
    : db_(std::move(db)), clock_(clock) {}

NotificationSnapshots NotificationRepository::loadSnapshots(platform::Date now) const {
  return db_->read([&](SqliteConnection& db) {
    auto pendingRows =
        fetchRows(db,
                  "WHERE resolution='pending' AND archived_at IS NULL "
                  "AND (snoozed_until IS NULL OR snoozed_until < ?) "
                  "ORDER BY CASE category WHEN 'elicitation_dialog' THEN 1 "
                  "WHEN 'permission_request' THEN 2 ELSE 3 END, "
                  "CASE priority WHEN 'urgent' THEN 1 WHEN 'high' THEN 2 WHEN 'normal' THEN 3 ELSE 4 END, "
                  "created_at ASC",
                  {platform::formatDatabaseDate(now)});
    auto history =
        fetchRows(db, "WHERE archived_at IS NULL AND resolution != 'pending' ORDER BY created_at DESC LIMIT " +
                          std::to_string(kHistoryLimit));
    const auto unread = count(db, "SELECT COUNT(*) FROM notifications WHERE is_read=0 AND archived_at IS NULL");
    std::erase_if(pendingRows, [](const NotificationMessage& row) { return row.payloadType == PayloadType::kAsk; });
    auto counts = computeCounts(db, unread, pendingRows);
    return NotificationSnapshots{std::move(pendingRows), std::move(history), unread, std::move(counts)};
  });
}

void NotificationRepository::save(const NotificationMessage& row) const { save(std::vector{row}); }

void NotificationRepository::save(const std::vector<NotificationMessage>& rows) const {
  static const std::string sql = [] {
    std::string placeholders;
    std::string updates;
    for (const auto name : NotificationColumns::kNames) {
      placeholders += placeholders.empty() ? "?" : ", ?";
      if (name == "id") continue;
      if (!updates.empty()) updates += ", ";
      updates += std::string(name) + "=excluded." + std::string(name);
    }
    return "INSERT INTO notifications (" + NotificationColumns::list() + ") VALUES (" + placeholders +
           ") ON CONFLICT(id) DO UPDATE SET " + updates;
  }();
  db_->write([&](SqliteConnection& db) {
    // Prepared once for the batch: parsing the statement costs more than
    // writing a row.
    SqliteStatement upsert(db, sql);
    for (const auto& row : rows) upsert.bind(NotificationColumns::values(row)).run();
  });
}

void NotificationRepository::update(const platform::Uuid& id,
                                    const std::function<void(NotificationMessage&)>& mutation) const {
  static const std::string sql = [] {
    std::string assignments;
    for (const auto name : NotificationColumns::kNames) {
      assignments += (assignments.empty() ? "" : ", ") + std::string(name) + "=?";
    }
    return "UPDATE notifications SET " + assignments + " WHERE rowid=?";
  }();
  db_->write([&](SqliteConnection& db) {
    std::optional<std::int64_t> rowid;
    NotificationMessage row;
    {
      // Older writers may have stored the id in its text form.
      SqliteStatement find(db,
                           "SELECT rowid, " + NotificationColumns::list() +
                               " FROM notifications WHERE id = ? OR (typeof(id) = 'text' AND upper(id) = ?) LIMIT 1");
      find.bind({NotificationColumns::idValue(id), id.text()});
      if (find.step()) {
        rowid = find.integer(0);
        row = NotificationColumns::read(find, 1);
      }
    }
    if (!rowid) {
      logLine("update: row not found for id=" + id.shortText());
      return;
    }
    mutation(row);
    auto values = NotificationColumns::values(row);
    values.emplace_back(*rowid);
    db.run(sql, values);
  });
}

void NotificationRepository::reconcileOrphanedPending() const {
  const auto resolvedAt = platform::formatDatabaseDate(clock_.now());
  const auto readAt = platform::formatDatabaseDate(clock_.now());
  db_->write([&](SqliteConnection& db) {
    db.run(
        "UPDATE notifications SET resolution='unknown', is_active=0, resolved_at=?, is_read=1, "
        "read_at=COALESCE(read_at, ?) WHERE resolution='pending' AND archived_at IS NULL",
        {resolvedAt, readAt});
  });
}

std::vector<NotificationMessage> NotificationRepository::activePendingRowsExcludingAsks() const {
  return db_->read([](SqliteConnection& db) {
    return fetchRows(db, "WHERE resolution='pending' AND archived_at IS NULL AND is_active=1 AND payload_type != ?",
                     {std::string(PayloadType::kAsk)});
  });
}

void NotificationRepository::markAllAsRead() const {
  const auto now = platform::formatDatabaseDate(clock_.now());
  db_->write([&](SqliteConnection& db) {
    db.run("UPDATE notifications SET is_read=1, read_at=COALESCE(read_at, ?) WHERE is_read=0 AND archived_at IS NULL",
           {now});
  });
}

std::int64_t NotificationRepository::totalCount() const {
  try {
    return db_->read([](SqliteConnection& db) { return count(db, "SELECT COUNT(*) FROM notifications"); });
  } catch (const std::exception&) {
    return 0;
  }
}

std::optional<NotificationMessage> NotificationRepository::latest() const {
  try {
    return db_->read([](SqliteConnection& db) -> std::optional<NotificationMessage> {
      auto rows = fetchRows(db, "ORDER BY created_at DESC LIMIT 1");
      if (rows.empty()) return std::nullopt;
      return std::move(rows.front());
    });
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tovix::control
