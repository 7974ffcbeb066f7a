#pragma once

#include "platform/clock.h"

namespace tovix::platform {

// Seconds between 1970-01-01 and 2001-01-01 UTC, the origin of the dates that
// the default JSON date form writes.
inline constexpr double kReferenceDateOffset = 978'307'200.0;

inline double secondsSince2001(Date date) { return date - kReferenceDateOffset; }
inline Date dateFromSecondsSince2001(double seconds) { return seconds + kReferenceDateOffset; }

}  // namespace tovix::platform
