#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace tovix::apps {

// Whether a work-with-me step holds reminders back at one moment, and until
// when: the end of the current work or rest step.
struct WorkReminderHold {
  enum class Kind : std::uint8_t { none, work, rest };

  Kind kind = Kind::none;
  // The end of the current step; 0 for none.
  platform::Date endsAt = 0;

  friend bool operator==(const WorkReminderHold&, const WorkReminderHold&) = default;
};

}  // namespace tovix::apps
