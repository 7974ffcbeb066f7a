#pragma once

#include <functional>

#include "platform/clock.h"
#include "player/cancellation.h"

namespace tovix::platform {
class Executor;
}

namespace tovix::player {

// Every notion of time the player uses: uptime and wall time to read, and
// timers on the main loop. All four are called on the main loop, and every
// action runs there.
struct PlayerHost {
  using Action = std::function<void()>;

  std::function<double()> uptime;
  std::function<platform::Date()> date;
  // A delay in seconds; zero or negative runs on the next turn of the loop.
  std::function<Cancellation(double seconds, Action action)> after;
  // A wall-clock date; one in the past runs on the next turn of the loop.
  std::function<Cancellation(platform::Date date, Action action)> at;

  // The standard host: times from `clock`, timers on `main`. Both must
  // outlive every copy of the host.
  static PlayerHost real(platform::Executor& main, const platform::Clock& clock);
};

}  // namespace tovix::player
