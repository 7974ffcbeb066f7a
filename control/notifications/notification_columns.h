#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "control/notifications/notification_message.h"
#include "platform/sqlite_connection.h"

namespace tovix::control {

// A notification row that does not decode: a category, priority or resolution
// text of no known case, NULL in a required column, an unreadable date or id.
class NotificationRowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a NotificationMessage maps to the columns of the "notifications" table:
// dates as "yyyy-MM-dd HH:mm:ss.SSS" UTC text, the id as its 16 bytes in a
// BLOB, Booleans as 1 or 0, enumerations as their texts, absent values as
// NULL.
namespace NotificationColumns {

// In the record's order; also the order of values() and what read() expects.
inline constexpr std::array<std::string_view, 18> kNames{
    "id",         "kind",        "category",   "priority", "source",        "source_id",
    "title",      "body",        "created_at", "is_read",  "read_at",       "resolution",
    "resolved_at", "snoozed_until", "archived_at", "is_active", "payload_type", "payload"};

// "id, kind, ..., payload", for statements that name every column.
const std::string& list();

// The values of the columns of kNames for `row`.
std::vector<platform::SqliteValue> values(const NotificationMessage& row);

// The id as it is stored.
platform::SqliteValue idValue(const platform::Uuid& id);

// The row whose columns of kNames start at `first` in the statement's current
// result row. Throws NotificationRowError.
NotificationMessage read(const platform::SqliteStatement& statement, int first = 0);

}  // namespace NotificationColumns

}  // namespace tovix::control
