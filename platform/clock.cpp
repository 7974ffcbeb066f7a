#include "platform/clock.h"

#include <chrono>

namespace tovix::platform {

Date SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::uptime() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::shared() {
  static SystemClock clock;
  return clock;
}

void ManualClock::advance(double seconds) {
  wall_.store(wall_.load() + seconds);
  uptime_.store(uptime_.load() + seconds);
}

}  // namespace tovix::platform
