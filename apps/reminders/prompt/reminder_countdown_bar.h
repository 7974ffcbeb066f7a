#pragma once

#include "platform/clock.h"
#include "ui/view.h"

namespace tovix::apps {

// A 2-point bar, full when the countdown starts, empty `duration` seconds later.
struct ReminderCountdownBar {
  platform::Date startedAt = 0;
  double duration = 0;

  ui::View view(platform::Date now) const;
};

}  // namespace tovix::apps
