#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"

namespace tovix::apps {

// Remembers which presentations a host renderer projected last time, and
// writes a "surface.projection.selection.changed" timeline event whenever a
// presentation becomes selected or suppressed, or stops being a candidate.
class TovixSurfaceProjectionSelectionTracker {
 public:
  // Each candidate is "selected" when its presentation id is in
  // `selectedPresentationIds`, else "suppressed". Events are written for new
  // or changed snapshots and for presentations no longer among the
  // candidates; the candidates' snapshots then replace the previous ones.
  void record(const std::vector<TovixSurfaceLifecycleIdentity>& candidates,
              const std::set<std::string>& selectedPresentationIds, std::string_view source,
              std::string_view rendererSurfaceId);

 private:
  struct Snapshot {
    TovixSurfaceLifecycleIdentity identity;
    bool selected = false;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  std::map<std::string, Snapshot> snapshots_;
};

}  // namespace tovix::apps
