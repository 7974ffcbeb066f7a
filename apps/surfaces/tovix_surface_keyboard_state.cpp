#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps {

TovixSurfaceCommandRoute exitCommandRoute(const TovixSurfaceKeyboardSnapshot& owner) {
  std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;
  if (owner.presentationId) lifecycleIdentity = TovixSurfaceLifecycleIdentity{owner.identity, *owner.presentationId};
  return {
      .surfaceID = owner.identity.storageKey(),
      .lifecycleIdentity = std::move(lifecycleIdentity),
      .exitBehavior = owner.exitDecision.text(),
      .keyboardPolicy = owner.keyboardPolicy,
      .shortcutScope = owner.shortcutScope,
      .shortcutPolicy = TovixSurfaceShortcutPolicy::exit | TovixSurfaceShortcutPolicy::escapeKey,
      .attentionMode = owner.attentionMode,
      .priority = owner.priority,
      .updatedAt = owner.updatedAt,
      .sequence = owner.sequence,
  };
}

}  // namespace tovix::apps
