#include "player/player_host.h"

#include <algorithm>

#include "platform/executor.h"

namespace tovix::player {

namespace {

Cancellation schedule(platform::Executor& main, double seconds, PlayerHost::Action action) {
  const platform::TimerHandle timer = main.postAfter(std::max(seconds, 0.0), std::move(action));
  return Cancellation([timer] { timer.cancel(); });
}

}  // namespace

PlayerHost PlayerHost::real(platform::Executor& main, const platform::Clock& clock) {
  return PlayerHost{
      .uptime = [&clock] { return clock.uptime(); },
      .date = [&clock] { return clock.now(); },
      .after = [&main](double seconds, Action action) { return schedule(main, seconds, std::move(action)); },
      .at = [&main, &clock](platform::Date date,
                            Action action) { return schedule(main, date - clock.now(), std::move(action)); },
  };
}

}  // namespace tovix::player
