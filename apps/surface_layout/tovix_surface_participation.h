#pragma once

#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_archetype.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_cardinality.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"

namespace tovix::apps {

// A host element's entry into surface arbitration while it wants to show:
// its definition's id, archetype and cardinality, and the attention it asks
// for now. An element without a participation does not take part.
struct TovixSurfaceParticipation {
  std::string id;
  TovixSurfaceArchetype archetype = TovixSurfaceArchetype::panel;
  TovixSurfaceAttention attention;
  TovixSurfaceCardinality cardinality;
  // The presentation on show, for elements that show one of several.
  std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;

  friend bool operator==(const TovixSurfaceParticipation&, const TovixSurfaceParticipation&) = default;
};

}  // namespace tovix::apps
