#include "control/notifications/notification_columns.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/database_dates.h"

namespace tovix::control::NotificationColumns {

namespace {

using platform::SqliteStatement;
using platform::SqliteType;
using platform::SqliteValue;

SqliteValue dateValue(platform::Date date) { return platform::formatDatabaseDate(date); }

SqliteValue optionalDateValue(const std::optional<platform::Date>& date) {
  if (!date) return nullptr;
  return dateValue(*date);
}

SqliteValue optionalTextValue(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

std::optional<double> secondsSince1970(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

SqliteValue boolValue(bool value) { return std::int64_t{value ? 1 : 0}; }

// Reads one column of the current result row, naming it in every error.
class ColumnReader {
 public:
  ColumnReader(const SqliteStatement& statement, int first) : statement_(statement), first_(first) {}

  bool isNull(int index) const { return statement_.isNull(first_ + index); }

  std::string text(int index) const {
    requirePresent(index);
    return statement_.text(first_ + index);
  }

  std::optional<std::string> optionalText(int index) const {
    if (isNull(index)) return std::nullopt;
    return statement_.text(first_ + index);
  }

  bool boolean(int index) const {
    requirePresent(index);
    return statement_.integer(first_ + index) != 0;
  }

  platform::Date date(int index) const {
    requirePresent(index);
    const int column = first_ + index;
    const auto type = statement_.type(column);
    if (type == SqliteType::integer || type == SqliteType::real) return statement_.real(column);
    const auto text = statement_.text(column);
    if (const auto date = platform::parseDatabaseDate(text)) return *date;
    // A number written into the TEXT column is kept as its text.
    if (const auto seconds = secondsSince1970(text)) return *seconds;
    fail(index, "holds no date");
  }

  std::optional<platform::Date> optionalDate(int index) const {
    if (isNull(index)) return std::nullopt;
    return date(index);
  }

  platform::Uuid uuid(int index) const {
    requirePresent(index);
    const int column = first_ + index;
    if (statement_.type(column) == SqliteType::blob) {
      const auto bytes = statement_.blob(column);
      std::array<std::uint8_t, 16> raw{};
      if (bytes.size() != raw.size()) fail(index, "is a BLOB of another size than 16 bytes");
      std::memcpy(raw.data(), bytes.data(), raw.size());
      return platform::Uuid::fromBytes(raw);
    }
    const auto text = statement_.text(column);
    const auto uuid = platform::Uuid::parse(text);
    if (text.size() != 36 || !uuid) fail(index, "holds no identifier");
    return *uuid;
  }

  template <class E>
  E enumeration(int index, std::optional<E> (*parse)(std::string_view)) const {
    const auto text = this->text(index);
    const auto value = parse(text);
    if (!value) fail(index, "holds the unknown text \"" + text + "\"");
    return *value;
  }

  std::optional<std::string> optionalBytes(int index) const {
    if (isNull(index)) return std::nullopt;
    return statement_.blob(first_ + index);
  }

 private:
  void requirePresent(int index) const {
    if (isNull(index)) fail(index, "is NULL");
  }

  [[noreturn]] void fail(int index, const std::string& what) const {
    throw NotificationRowError("column " + std::string(kNames[static_cast<std::size_t>(index)]) + " " + what);
  }

  const SqliteStatement& statement_;
  int first_;
};

}  // namespace

const std::string& list() {
  static const std::string text = [] {
    std::string joined;
    for (const auto name : kNames) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    return joined;
  }();
  return text;
}

SqliteValue idValue(const platform::Uuid& id) {
  const auto& bytes = id.bytes();
  return platform::SqliteBlob{std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())};
}

std::vector<SqliteValue> values(const NotificationMessage& row) {
  SqliteValue payload = nullptr;
  if (row.payload) payload = platform::SqliteBlob{*row.payload};
  return {idValue(row.id),
          std::string(rawValue(row.kind)),
          std::string(rawValue(row.category)),
          std::string(rawValue(row.priority)),
          std::string(agents::rawValue(row.source)),
          row.sourceId,
          row.title,
          optionalTextValue(row.body),
          dateValue(row.createdAt),
          boolValue(row.isRead),
          optionalDateValue(row.readAt),
          std::string(rawValue(row.resolution)),
          optionalDateValue(row.resolvedAt),
          optionalDateValue(row.snoozedUntil),
          optionalDateValue(row.archivedAt),
          boolValue(row.isActive),
          row.payloadType,
          std::move(payload)};
}

NotificationMessage read(const SqliteStatement& statement, int first) {
  const ColumnReader column(statement, first);
  return {.id = column.uuid(0),
          .kind = notificationKindFromStoredText(column.text(1)),
          .category = column.enumeration(2, notificationCategoryFromRawValue),
          .priority = column.enumeration(3, notificationPriorityFromRawValue),
          .source = agents::agentSourceFromRawValue(column.text(4)).value_or(agents::AgentSource::unknown),
          .sourceId = column.text(5),
          .title = column.text(6),
          .body = column.optionalText(7),
          .createdAt = column.date(8),
          .isRead = column.boolean(9),
          .readAt = column.optionalDate(10),
          .resolution = column.enumeration(11, resolutionOutcomeFromRawValue),
          .resolvedAt = column.optionalDate(12),
          .snoozedUntil = column.optionalDate(13),
          .archivedAt = column.optionalDate(14),
          .isActive = column.boolean(15),
          .payloadType = column.text(16),
          .payload = column.optionalBytes(17)};
}

}  // namespace tovix::control::NotificationColumns
