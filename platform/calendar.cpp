#include "platform/calendar.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "platform/icu_values.h"

namespace tovix::platform {
namespace {

using icu_values::icuDate;
using icu_values::localeOf;
using icu_values::utf8;
using icu_values::zoneOf;

constexpr int kDaysSearched = 4;

std::unique_ptr<icu::Calendar> makeCalendar(const std::optional<std::string>& zoneId, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(zoneOf(zoneId).release(), localeOf(locale), status);
  if (U_FAILURE(status)) return nullptr;
  calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  return calendar;
}

std::string format(icu::DateFormat* formatter, const std::optional<std::string>& zoneId, Date date) {
  if (!formatter) return {};
  formatter->adoptTimeZone(zoneOf(zoneId).release());
  icu::UnicodeString text;
  formatter->format(icuDate(date), text);
  return utf8(text);
}

}  // namespace

std::optional<Date> Calendar::nextTimeOfDay(Date after, int hour, int minute, int second) const {
  auto calendar = makeCalendar(timeZoneId_, locale_);
  if (!calendar) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icuDate(after), status);
  const int year = calendar->get(UCAL_YEAR, status);
  const int month = calendar->get(UCAL_MONTH, status);
  const int day = calendar->get(UCAL_DATE, status);
  if (U_FAILURE(status)) return std::nullopt;
  for (int offset = 0; offset < kDaysSearched; ++offset) {
    calendar->clear();
    calendar->set(year, month, day + offset, hour, minute, second);
    const UDate candidate = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    if (candidate > icuDate(after)) return candidate / 1000.0;
  }
  return std::nullopt;
}

bool Calendar::isDateInSameDay(Date a, Date b) const {
  auto calendar = makeCalendar(timeZoneId_, locale_);
  if (!calendar) return false;
  UErrorCode status = U_ZERO_ERROR;
  auto dayOf = [&](Date date) {
    calendar->setTime(icuDate(date), status);
    return std::tuple(calendar->get(UCAL_EXTENDED_YEAR, status), calendar->get(UCAL_DAY_OF_YEAR, status));
  };
  const bool same = dayOf(a) == dayOf(b);
  return U_SUCCESS(status) && same;
}

LocalTime Calendar::localTime(Date date) const {
  auto calendar = makeCalendar(timeZoneId_, locale_);
  if (!calendar) return {};
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icuDate(std::floor(date)), status);
  const auto field = [&](UCalendarDateFields name) { return calendar->get(name, status); };
  const LocalTime local{.year = field(UCAL_YEAR),
                        .month = field(UCAL_MONTH) + 1,
                        .day = field(UCAL_DAY_OF_MONTH),
                        .hour = field(UCAL_HOUR_OF_DAY),
                        .minute = field(UCAL_MINUTE)};
  return U_SUCCESS(status) ? local : LocalTime{};
}

std::string Calendar::shortTime(Date date) const {
  std::unique_ptr<icu::DateFormat> formatter(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, localeOf(locale_)));
  return format(formatter.get(), timeZoneId_, date);
}

std::string Calendar::dayAndMonth(Date date) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = localeOf(locale_);
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("dMMM"), status);
  if (U_FAILURE(status)) return {};
  icu::SimpleDateFormat formatter(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  return format(&formatter, timeZoneId_, date);
}

}  // namespace tovix::platform
