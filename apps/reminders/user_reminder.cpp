#include "apps/reminders/user_reminder.h"

#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

platform::Date requiredDate(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "a number");
  return *reader.number(key);
}

}  // namespace

nlohmann::json toJson(const UserReminder& reminder) {
  nlohmann::json json = {
      {"id", reminder.id.text()},
      {"what", toJson(reminder.what)},
      {"schedule", toJson(reminder.schedule)},
      {"createdAt", reminder.createdAt},
      {"anchorAt", reminder.anchorAt},
  };
  if (reminder.lastDueAt) json["lastDueAt"] = *reminder.lastDueAt;
  if (reminder.snoozedUntil) json["snoozedUntil"] = *reminder.snoozedUntil;
  if (reminder.isOff) json["isOff"] = *reminder.isOff;
  return json;
}

UserReminder userReminderFromJson(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  const std::string idText = reader.requiredString("id");
  const auto id = platform::Uuid::parse(idText);
  if (!id) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("id"),
                                  "Attempted to decode UUID from invalid UUID string.");
  }
  return UserReminder{
      .id = *id,
      .what = reminderWhatFromJson(reader.required("what", "an object"), reader.codingPath("what")),
      .schedule = reminderScheduleFromJson(reader.required("schedule", "an object"), reader.codingPath("schedule")),
      .createdAt = requiredDate(reader, "createdAt"),
      .anchorAt = requiredDate(reader, "anchorAt"),
      .lastDueAt = reader.number("lastDueAt"),
      .snoozedUntil = reader.number("snoozedUntil"),
      .isOff = reader.boolean("isOff"),
  };
}

}  // namespace tovix::apps
