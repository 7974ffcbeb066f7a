#include "platform/database_dates.h"

#include "platform/json_dates.h"

namespace tovix::platform {

namespace {
// Where the date and the time meet: "yyyy-MM-dd" is ten characters.
constexpr std::size_t kSeparator = 10;
}  // namespace

std::string formatDatabaseDate(Date date) {
  // The internet form differs only by its "T" and its closing "Z".
  std::string text = formatIso8601(date, Iso8601Precision::milliseconds);
  text[kSeparator] = ' ';
  text.pop_back();
  return text;
}

std::optional<Date> parseDatabaseDate(std::string_view text) {
  if (text.size() <= kSeparator || text[kSeparator] != ' ') return std::nullopt;
  std::string internet(text);
  internet[kSeparator] = 'T';
  // A zone written after the time would now be followed by a second one and fail.
  internet += 'Z';
  return parseIso8601(internet);
}

}  // namespace tovix::platform
