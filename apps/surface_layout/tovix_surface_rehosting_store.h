#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::apps {

// The host surfaces whose content is drawn somewhere other than its usual
// place, so that nothing is drawn twice: while the expanded request panel
// shows a request, the notifications HUD leaves its inline request cards out.
// Main thread only.
class TovixSurfaceRehostingStore {
 public:
  const std::set<std::string, std::less<>>& surfaceIDs() const {
    sequence_.check();
    return surfaceIDs_;
  }
  bool contains(std::string_view surfaceId) const { return surfaceIDs().contains(surfaceId); }

  // Each emits changed when it changes the set.
  void insert(const std::string& surfaceId) {
    sequence_.check();
    if (surfaceIDs_.insert(surfaceId).second) changed.emit();
  }
  void remove(std::string_view surfaceId) {
    sequence_.check();
    const auto found = surfaceIDs_.find(surfaceId);
    if (found == surfaceIDs_.end()) return;
    surfaceIDs_.erase(found);
    changed.emit();
  }

  platform::Signal<> changed;

 private:
  platform::SequenceChecker sequence_{"TovixSurfaceRehostingStore"};
  std::set<std::string, std::less<>> surfaceIDs_;
};

}  // namespace tovix::apps
