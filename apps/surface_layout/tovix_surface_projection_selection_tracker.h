#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"

namespace tovix::apps {

// Remembers which presentations a host element selected last time, and
// writes a "surface.projection.selection.changed" timeline event whenever a
// presentation is first seen ("projected"), changes between "selected" and
// "suppressed", or stops being a candidate ("removed").
class TovixSurfaceProjectionSelectionTracker {
 public:
  // Each candidate is "selected" when its presentation id is in
  // `selectedPresentationIds`, else "suppressed". Events follow ascending
  // presentation ids; the candidates then replace what was remembered.
  void record(const std::vector<TovixSurfaceLifecycleIdentity>& candidates,
              const std::set<std::string>& selectedPresentationIds, std::string_view source,
              std::string_view rendererSurfaceId);

 private:
  struct Snapshot {
    TovixSurfaceLifecycleIdentity identity;
    std::string state;
  };

  std::map<std::string, Snapshot> snapshotsByPresentationId_;
};

}  // namespace tovix::apps
