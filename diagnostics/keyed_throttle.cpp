#include "diagnostics/keyed_throttle.h"

namespace tovix::diagnostics {

bool KeyedThrottle::admit(const std::string& key, platform::Date now) {
  // A key admitted after `now` (the clock was set back) stays closed until
  // its window has passed.
  std::erase_if(lastAdmitted_, [&](const auto& entry) { return now - entry.second >= window_; });
  if (lastAdmitted_.contains(key)) return false;
  lastAdmitted_[key] = now;
  return true;
}

}  // namespace tovix::diagnostics
