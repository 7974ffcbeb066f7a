#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/date_formatter.h"
#include "platform/sequence_checker.h"

namespace tovix::app {

// The compact "how long ago" texts shown beside notifications ("just now", "5m", "3h", "yesterday", "Mar 4").
// One instance serves the whole process, so its date formatter is built once. Main thread only.
class TimeFormatting {
 public:
  // No zone or an empty locale are the user's current ones.
  explicit TimeFormatting(const platform::Clock& clock, const std::optional<std::string>& timeZoneId = std::nullopt,
                          const std::string& locale = {});

  // Buckets are by elapsed time, not calendar days: "yesterday" is 24 to 48 hours ago. Boundaries fall to the older
  // bucket, and dates in the future read "just now".
  std::string relativeTimeString(platform::Date date) const;

 private:
  const platform::Clock& clock_;
  platform::DateFormatter dateFormatter_;
  platform::SequenceChecker sequence_{"TimeFormatting"};
};

}  // namespace tovix::app
