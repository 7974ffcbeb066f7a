#pragma once

#include <string>

#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "apps/surface_layout/tovix_surface_host_traits.h"
#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// What a host actually shows for one surface.
struct TovixSurfacePhysicalHostItemSnapshot {
  TovixSurfaceIdentity identity;
  std::string presentationId;
  TovixSurfaceHostClass hostClass = TovixSurfaceHostClass::followedBeside;
  // The decimal id of the panel that holds the surface; equal for all surfaces in one panel.
  std::string panelID;
  TovixAppSurfaceRect panelFrame;
  // The surface's content in screen points, after the panel was laid out.
  TovixAppSurfaceRect contentFrame;
  bool isVisible = false;
  bool isKey = false;

  friend bool operator==(const TovixSurfacePhysicalHostItemSnapshot&,
                         const TovixSurfacePhysicalHostItemSnapshot&) = default;
};

}  // namespace tovix::apps
