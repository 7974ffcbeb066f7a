#include "apps/surfaces/tovix_reserved_surface_registry.h"

namespace tovix::apps {

const std::map<TovixReservedSurfaceID, TovixReservedSurfaceDefinition>& TovixReservedSurfaceRegistry::definitions() {
  using Id = TovixReservedSurfaceID;
  using Policy = TovixReservedSurfaceInstancePolicy;
  static const std::map<Id, TovixReservedSurfaceDefinition> definitions = {
      {Id::speech, {Id::speech, TovixSurfaceArchetype::notice, "surface.speech", Policy::slot, 6, {1, 30}}},
      {Id::toast, {Id::toast, TovixSurfaceArchetype::notice, "surface.toast", Policy::collection, 5, {2, 15}}},
      {Id::status, {Id::status, TovixSurfaceArchetype::hud, "surface.status", Policy::slot, std::nullopt, {1, 600}}},
  };
  return definitions;
}

const TovixReservedSurfaceDefinition* TovixReservedSurfaceRegistry::definition(std::string_view surfaceId) {
  const auto id = reservedSurfaceIdFromRawValue(surfaceId);
  if (!id) return nullptr;
  return &definitions().at(*id);
}

}  // namespace tovix::apps
