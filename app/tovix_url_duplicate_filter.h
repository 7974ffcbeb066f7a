#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::app {

// Drops a URL delivered again within two seconds of its first handling: one
// click can reach the program by two roads. Main thread only.
class TovixUrlDuplicateFilter {
 public:
  static constexpr double kWindowSeconds = 2.0;

  explicit TovixUrlDuplicateFilter(const platform::Clock& clock) : clock_(clock) {}

  // True when `url` (its text exactly as delivered) should be handled; the
  // window runs from the first handled delivery and is not extended.
  bool shouldHandle(std::string_view url);

 private:
  const platform::Clock& clock_;
  // SHA-256 of the URL text, in hexadecimal, to the time it was handled.
  std::unordered_map<std::string, platform::Date> recentFingerprints_;
  platform::SequenceChecker sequence_{"TovixUrlDuplicateFilter"};
};

}  // namespace tovix::app
