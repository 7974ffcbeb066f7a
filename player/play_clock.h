#pragma once

#include <cstdint>
#include <optional>

namespace tovix::player {

// Pausable play time in seconds, measured against a host's monotonic uptime.
// It starts stopped at 0 and only moves while it runs.
struct PlayClock {
  // Play time gathered up to the last stop.
  double banked = 0;
  // The uptime at which the clock last started running; absent while stopped.
  std::optional<double> since;

  // Never below `banked`, even if the uptime were to go back.
  double reading(double uptime) const;
  // Running an already running clock changes nothing.
  void run(double uptime);
  void stop(double uptime);

  // The engine's clock: whole milliseconds of the reading, saturating.
  std::uint64_t engineMilliseconds(double uptime) const;

  // The delay after which the engine's due time `due` (engine milliseconds)
  // has begun, given the current reading. The extra half millisecond makes the
  // floored reading reach `due` when the timer fires.
  static double wakeDelay(std::uint64_t due, double reading);
};

}  // namespace tovix::player
