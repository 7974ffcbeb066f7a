#include "apps/builtin/pim_personality_calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>

namespace tovix::apps {

struct PimPersonalityCalendar::Zone {
  std::unique_ptr<icu::TimeZone> timeZone;
};

PimPersonalityCalendar PimPersonalityCalendar::current() {
  return PimPersonalityCalendar(std::make_shared<const Zone>(Zone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())}));
}

PimPersonalityCalendar PimPersonalityCalendar::inZone(const std::string& zoneId) {
  return PimPersonalityCalendar(std::make_shared<const Zone>(
      Zone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)))}));
}

PimLocalTime PimPersonalityCalendar::localTime(platform::Date date) const {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(*zone_->timeZone, status);
  calendar.setTime(std::floor(date) * 1000.0, status);
  const auto field = [&](UCalendarDateFields name) { return calendar.get(name, status); };
  PimLocalTime local{.year = field(UCAL_YEAR),
                     .month = field(UCAL_MONTH) + 1,
                     .day = field(UCAL_DAY_OF_MONTH),
                     .hour = field(UCAL_HOUR_OF_DAY),
                     .minute = field(UCAL_MINUTE)};
  return U_SUCCESS(status) ? local : PimLocalTime{};
}

}  // namespace tovix::apps
