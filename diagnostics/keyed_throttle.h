#pragma once

#include <string>
#include <unordered_map>

#include "platform/clock.h"

namespace tovix::diagnostics {

// Lets each key through at most once per window. Keys whose window has passed
// are forgotten, so a long run keeps only the keys of its last window.
class KeyedThrottle {
 public:
  explicit KeyedThrottle(double windowSeconds) : window_(windowSeconds) {}

  // True, and the window of `key` starts at `now`, when `key` has not been let
  // through in the `window` seconds before `now`.
  bool admit(const std::string& key, platform::Date now);
  // How many keys are remembered.
  std::size_t size() const { return lastAdmitted_.size(); }

 private:
  double window_;
  std::unordered_map<std::string, platform::Date> lastAdmitted_;
};

}  // namespace tovix::diagnostics
