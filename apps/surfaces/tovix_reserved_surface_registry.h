#pragma once

#include <map>
#include <string_view>

#include "apps/surfaces/tovix_reserved_surface_definition.h"

namespace tovix::apps {

// The three host-reserved surfaces: speech, toast and status.
struct TovixReservedSurfaceRegistry {
  TovixReservedSurfaceRegistry() = delete;

  static const std::map<TovixReservedSurfaceID, TovixReservedSurfaceDefinition>& definitions();
  // The definition of the surface whose id is exactly `surfaceId`, letter case
  // included; nullptr for any other id.
  static const TovixReservedSurfaceDefinition* definition(std::string_view surfaceId);
};

}  // namespace tovix::apps
