#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace tovix::apps {

// When a reminder is due: every so many minutes, daily at a local wall-clock
// time, or once.
struct ReminderSchedule {
  struct Every {
    std::int64_t minutes = 0;
    friend bool operator==(const Every&, const Every&) = default;
  };
  struct Daily {
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    friend bool operator==(const Daily&, const Daily&) = default;
  };
  struct Once {
    platform::Date at = 0;
    friend bool operator==(const Once&, const Once&) = default;
  };

  std::variant<Every, Daily, Once> value;

  static ReminderSchedule every(std::int64_t minutes) { return {Every{minutes}}; }
  static ReminderSchedule daily(std::int64_t hour, std::int64_t minute) { return {Daily{hour, minute}}; }
  static ReminderSchedule once(platform::Date at) { return {Once{at}}; }

  const Every* asEvery() const { return std::get_if<Every>(&value); }
  const Daily* asDaily() const { return std::get_if<Daily>(&value); }
  const Once* asOnce() const { return std::get_if<Once>(&value); }
  // "every", "daily" or "once", as stored and reported.
  std::string_view typeName() const;

  // Within the limits a saved schedule keeps: 1 to 480 minutes, hour 0 to 23
  // and minute 0 to 59.
  ReminderSchedule clamped() const;

  friend bool operator==(const ReminderSchedule&, const ReminderSchedule&) = default;
};

nlohmann::json toJson(const ReminderSchedule& schedule);
// Throws platform::DecodingError; `codingPath` names the value in messages.
ReminderSchedule reminderScheduleFromJson(const nlohmann::json& value, const std::string& codingPath);

}  // namespace tovix::apps
