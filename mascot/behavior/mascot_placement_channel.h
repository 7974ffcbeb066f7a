#pragma once

#include <functional>
#include <utility>

#include "mascot/behavior/mascot_placement_preference.h"

namespace tovix::mascot {

// Through which apps move the mascot to a corner, the centre or back into
// view; the owner's placement function does the moving.
class MascotPlacementChannel {
 public:
  using Place = std::function<void(MascotPlacementPreference preference, bool animated)>;

  explicit MascotPlacementChannel(Place place) : place_(std::move(place)) {}

  void place(MascotPlacementPreference preference, bool animated) const { place_(preference, animated); }

 private:
  Place place_;
};

}  // namespace tovix::mascot
