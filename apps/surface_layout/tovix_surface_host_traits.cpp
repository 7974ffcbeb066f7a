#include "apps/surface_layout/tovix_surface_host_traits.h"

namespace tovix::apps {

TovixSurfaceHostTraits TovixSurfaceHostTraits::resolve(const TovixAppSurfaceDeclaration& declaration) {
  const auto policy = TovixSurfacePresentationResolver::resolve(declaration);
  const bool detached = declaration.presentation && declaration.presentation->track == TovixAppSurfaceTrack::detach;
  auto plane = TovixSurfaceHostPlane::beside;
  if (policy.archetype == TovixSurfaceArchetype::space) {
    plane = TovixSurfaceHostPlane::space;
  } else if (declaration.coversMascot()) {
    plane = TovixSurfaceHostPlane::overMascot;
  }
  const bool passive = policy.keyboard == TovixSurfaceKeyboardPolicy::passive;
  auto targetHost = passive ? TovixSurfaceHostClass::followedBeside : TovixSurfaceHostClass::focusedBeside;
  if (plane == TovixSurfaceHostPlane::space) {
    targetHost = TovixSurfaceHostClass::space;
  } else if (detached) {
    targetHost = TovixSurfaceHostClass::detached;
  } else if (plane == TovixSurfaceHostPlane::overMascot) {
    targetHost = passive ? TovixSurfaceHostClass::passiveOverMascot : TovixSurfaceHostClass::focusedOverMascot;
  }
  return {
      .attachment = detached ? TovixSurfaceHostAttachment::detached : TovixSurfaceHostAttachment::followed,
      .plane = plane,
      .keyboard = policy.keyboard,
      .pointer = policy.pointerEvents == TovixAppSurfacePointerEvents::full ? TovixSurfaceHostPointer::interactive
                                                                            : TovixSurfaceHostPointer::none,
      .targetHost = targetHost,
  };
}

}  // namespace tovix::apps
