#pragma once

#include <string>

#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// The mounted view of one presented surface, shared by the presenter and the
// hosts; the hosts' view and key handling join it when surfaces are hosted.
struct TovixSurfaceMount {
  TovixSurfaceIdentity identity;
  std::string presentationId;
  std::string title;
};

}  // namespace tovix::apps
