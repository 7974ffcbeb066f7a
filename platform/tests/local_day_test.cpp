#include "platform/local_day.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tovix::platform {
namespace {

// Sets TZ for the test's duration.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(LocalDay, StartsAtLocalMidnight) {
  const struct {
    const char* zone;
    Date time;
    Date start;
  } cases[] = {
      {"UTC", 1'750'000'000.5, 1'749'945'600},             // 2025-06-15 15:06:40 UTC
      {"UTC", 1'749'945'600, 1'749'945'600},               // exactly midnight
      {"Asia/Tokyo", 1'750'000'000, 1'749'999'600},        // 2025-06-16 00:06:40 in Tokyo
      {"America/New_York", 1'741'503'600, 1'741'496'400},  // 2025-03-09 03:00 EDT, a 23-hour day
  };
  for (const auto& c : cases) {
    TimeZone zone(c.zone);
    EXPECT_EQ(startOfLocalDay(c.time), c.start) << c.zone << " " << c.time;
  }
}

}  // namespace
}  // namespace tovix::platform
