#include "apps/surfaces/tovix_app_surface_control.h"

#include "apps/surfaces/tovix_surface_command_timeline.h"

namespace tovix::apps {

namespace {

// Escape is the only key, and exit the only command, an exit route captures.
constexpr auto kExitShortcuts = TovixSurfaceShortcutPolicy::exit | TovixSurfaceShortcutPolicy::escapeKey;

}  // namespace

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
  std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;
  if (const auto* request = store_->request(owner.identity)) {
    lifecycleIdentity = TovixSurfaceLifecycleIdentity{owner.identity, request->presentationId};
  }
  const TovixSurfaceCommandRoute route{
      .surfaceID = owner.identity.storageKey(),
      .lifecycleIdentity = std::move(lifecycleIdentity),
      .exitBehavior = owner.exitDecision.text(),
      .keyboardPolicy = owner.keyboardPolicy,
      .shortcutScope = owner.shortcutScope,
      .shortcutPolicy = kExitShortcuts,
      .attentionMode = owner.attentionMode,
      .priority = owner.priority,
      .updatedAt = owner.updatedAt,
      .sequence = owner.sequence,
  };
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
