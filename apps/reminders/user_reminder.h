#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/reminders/reminder_schedule.h"
#include "apps/reminders/reminder_what.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::apps {

// One of the user's own reminders, as the reminders file keeps it.
struct UserReminder {
  platform::Uuid id;
  ReminderWhat what = ReminderWhat::water();
  ReminderSchedule schedule;
  platform::Date createdAt = 0;
  // Where an interval counts from, and the lower bound of a daily schedule
  // until its first occurrence is shown.
  platform::Date anchorAt = 0;
  // The due moment of the last shown daily occurrence.
  std::optional<platform::Date> lastDueAt;
  std::optional<platform::Date> snoozedUntil;
  std::optional<bool> isOff;

  bool isOn() const { return !isOff.value_or(false); }

  friend bool operator==(const UserReminder&, const UserReminder&) = default;
};

// The next due moment of a reminder, and whether it comes from a snooze.
struct ReminderDue {
  platform::Date at = 0;
  bool isSnooze = false;
  friend bool operator==(const ReminderDue&, const ReminderDue&) = default;
};

nlohmann::json toJson(const UserReminder& reminder);
// Throws platform::DecodingError; `codingPath` names the value in messages.
UserReminder userReminderFromJson(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::apps
