#include "platform/date_formatter.h"

#include <unicode/smpdtfmt.h>

#include "platform/icu_values.h"

namespace tovix::platform {

struct DateFormatter::Formatter {
  icu::SimpleDateFormat format;
};

DateFormatter::DateFormatter(const std::string& pattern, const std::optional<std::string>& timeZoneId,
                             const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu_values::localeOf(locale), status);
  if (U_FAILURE(status)) return;
  format.adoptTimeZone(icu_values::zoneOf(timeZoneId).release());
  formatter_ = std::make_unique<Formatter>(Formatter{std::move(format)});
}

DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

std::string DateFormatter::string(Date date) const {
  if (!formatter_) return {};
  icu::UnicodeString text;
  formatter_->format.format(icu_values::icuDate(date), text);
  return icu_values::utf8(text);
}

}  // namespace tovix::platform
