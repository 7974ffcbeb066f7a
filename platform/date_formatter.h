#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::platform {

// Writes dates in one fixed pattern ("MMM d") with a locale's month and day names, in one time zone. Building the
// underlying formatter is costly, so it is built once here and reused for every date.
class DateFormatter {
 public:
  // No zone is the process's zone at construction; an empty locale the current one.
  explicit DateFormatter(const std::string& pattern, const std::optional<std::string>& timeZoneId = std::nullopt,
                         const std::string& locale = {});
  ~DateFormatter();
  DateFormatter(DateFormatter&&) noexcept;
  DateFormatter& operator=(DateFormatter&&) noexcept;

  // Empty when the pattern or locale could not be loaded.
  std::string string(Date date) const;

 private:
  struct Formatter;
  std::unique_ptr<Formatter> formatter_;
};

}  // namespace tovix::platform
