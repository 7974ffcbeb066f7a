#pragma once

#include <string>

#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// Which presentation of which surface something belongs to.
struct TovixSurfaceLifecycleIdentity {
  TovixSurfaceIdentity identity;
  std::string presentationId;

  friend bool operator==(const TovixSurfaceLifecycleIdentity&, const TovixSurfaceLifecycleIdentity&) = default;
};

}  // namespace tovix::apps
