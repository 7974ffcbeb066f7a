#pragma once

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"

// Conversions between our values and ICU's, shared by the calendar and date-formatting types.
namespace tovix::platform::icu_values {

inline icu::Locale localeOf(const std::string& name) {
  return name.empty() ? icu::Locale::getDefault() : icu::Locale(name.c_str());
}

// No id is the process's current zone.
inline std::unique_ptr<icu::TimeZone> zoneOf(const std::optional<std::string>& id) {
  if (!id) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*id)));
}

inline UDate icuDate(Date date) { return date * 1000.0; }

inline std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace tovix::platform::icu_values
