#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"

namespace tovix::apps {

// A moment as a wall clock in one time zone shows it.
struct PimLocalTime {
  int year = 0;
  int month = 0;  // 1...12
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// The calendar the personality reads the day and the minute of the day in:
// Gregorian, in a time zone fixed when it is made.
class PimPersonalityCalendar {
 public:
  // The user's time zone as it is now.
  static PimPersonalityCalendar current();
  // An Olson zone id ("Europe/Berlin"); an unknown id reads as UTC.
  static PimPersonalityCalendar inZone(const std::string& zoneId);

  // All zeros should the calendar fail.
  PimLocalTime localTime(platform::Date date) const;

 private:
  struct Zone;
  explicit PimPersonalityCalendar(std::shared_ptr<const Zone> zone) : zone_(std::move(zone)) {}
  std::shared_ptr<const Zone> zone_;
};

}  // namespace tovix::apps
