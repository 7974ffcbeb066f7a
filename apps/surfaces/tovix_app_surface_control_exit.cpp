#include "apps/surfaces/tovix_app_surface_control.h"

#include "apps/surfaces/tovix_surface_command_timeline.h"

namespace tovix::apps {

bool TovixAppSurfaceControl::requestExit(const std::string& surfaceID, TovixSurfaceDismissReason reason,
                                         const DeliverAction& deliverAction) {
  sequence_.check();
  if (reason != TovixSurfaceDismissReason::escape) return false;
  const auto owner = presenter_->keyboardState().exitOwner;
  if (!owner || owner->identity.storageKey() != surfaceID) return false;
  return performExit(*owner, reason, deliverAction);
}

bool TovixAppSurfaceControl::performExit(const TovixSurfaceKeyboardSnapshot& owner, TovixSurfaceDismissReason reason,
                                         const DeliverAction& deliverAction) {
  sequence_.check();
  auto route = exitCommandRoute(owner);
  // The request store knows the presentation on screen, whatever the owner was computed from.
  route.lifecycleIdentity.reset();
  if (const auto* request = store_->request(owner.identity)) {
    route.lifecycleIdentity = TovixSurfaceLifecycleIdentity{owner.identity, request->presentationId};
  }
  return TovixSurfaceCommandTimeline::perform("exit", route, [&] {
    switch (owner.exitDecision.value()) {
      case TovixSurfaceExitDecision::Case::close: return dismiss(owner.identity, reason).has_value();
      case TovixSurfaceExitDecision::Case::action:
        return deliverAction && deliverAction(owner.identity, owner.exitDecision.actionId());
      case TovixSurfaceExitDecision::Case::passThrough: break;
    }
    return false;
  });
}

}  // namespace tovix::apps
