#include "apps/reminders/reminder_schedule.h"

#include <algorithm>

#include "platform/json_reader.h"
#include "platform/overloaded.h"

namespace tovix::apps {
namespace {

constexpr std::int64_t kMinEveryMinutes = 1;
constexpr std::int64_t kMaxEveryMinutes = 480;

std::int64_t requiredInteger(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "an integer");
  return *reader.integer(key);
}

}  // namespace

std::string_view ReminderSchedule::typeName() const {
  return std::visit(platform::Overloaded{[](const Every&) { return std::string_view("every"); },
                                         [](const Daily&) { return std::string_view("daily"); },
                                         [](const Once&) { return std::string_view("once"); }},
                    value);
}

ReminderSchedule ReminderSchedule::clamped() const {
  return std::visit(platform::Overloaded{
                        [](const Every& every) {
                          return ReminderSchedule::every(std::clamp(every.minutes, kMinEveryMinutes, kMaxEveryMinutes));
                        },
                        [](const Daily& daily) {
                          return ReminderSchedule::daily(std::clamp<std::int64_t>(daily.hour, 0, 23),
                                                         std::clamp<std::int64_t>(daily.minute, 0, 59));
                        },
                        [](const Once& once) { return ReminderSchedule::once(once.at); }},
                    value);
}

nlohmann::json toJson(const ReminderSchedule& schedule) {
  nlohmann::json json = {{"type", schedule.typeName()}};
  std::visit(platform::Overloaded{[&](const ReminderSchedule::Every& every) { json["minutes"] = every.minutes; },
                                  [&](const ReminderSchedule::Daily& daily) {
                                    json["hour"] = daily.hour;
                                    json["minute"] = daily.minute;
                                  },
                                  [&](const ReminderSchedule::Once& once) { json["at"] = once.at; }},
             schedule.value);
  return json;
}

ReminderSchedule reminderScheduleFromJson(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  const std::string type = reader.requiredString("type");
  if (type == "every") return ReminderSchedule::every(requiredInteger(reader, "minutes"));
  if (type == "daily")
    return ReminderSchedule::daily(requiredInteger(reader, "hour"), requiredInteger(reader, "minute"));
  if (type == "once") {
    reader.required("at", "a number");
    return ReminderSchedule::once(*reader.number("at"));
  }
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("type"),
                                "Unknown reminder schedule " + type);
}

}  // namespace tovix::apps
