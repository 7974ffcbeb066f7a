#pragma once

#include "platform/clock.h"

namespace tovix::platform {

// The start of the local calendar day (in the process's time zone) that
// contains `time`.
Date startOfLocalDay(Date time);

}  // namespace tovix::platform
