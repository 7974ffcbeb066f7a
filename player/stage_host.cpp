#include "player/stage_host.h"

#include <algorithm>

namespace tovix::player {

std::shared_ptr<StageHost> StageHosts::current() const {
  sequence_.check();
  std::shared_ptr<StageHost> lastLive;
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    auto host = entry->lock();
    if (!host) continue;
    if (host->inWindow()) return host;
    if (!lastLive) lastLive = std::move(host);
  }
  return lastLive;
}

void StageHosts::remove(const StageHost* host) {
  sequence_.check();
  std::erase_if(entries_, [host](const std::weak_ptr<StageHost>& entry) {
    const auto live = entry.lock();
    return !live || live.get() == host;
  });
}

}  // namespace tovix::player
