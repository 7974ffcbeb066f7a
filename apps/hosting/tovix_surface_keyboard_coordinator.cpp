#include "apps/hosting/tovix_surface_keyboard_coordinator.h"

#include "apps/hosting/tovix_surface_exit_coordinator.h"
#include "apps/hosting/tovix_surface_focus_coordinator.h"

namespace tovix::apps {

TovixSurfaceKeyboardState TovixSurfaceKeyboardCoordinator::state(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots,
    const std::optional<TovixSurfaceIdentity>& attentionOwner) {
  TovixSurfaceKeyboardState state;
  state.focusOwner = TovixSurfaceFocusCoordinator::target(snapshots);
  if (state.focusOwner) {
    state.focusOwnership =
        state.focusOwner->hasKeyboardFocus ? TovixSurfaceFocusOwnership::appKit : TovixSurfaceFocusOwnership::modal;
  }
  state.exitOwner = TovixSurfaceExitCoordinator::target(snapshots, attentionOwner);
  if (!state.exitOwner) return state;
  const auto& owner = *state.exitOwner;
  state.exitRoute = owner.hasKeyboardFocus ? TovixSurfaceExitRoute::local : TovixSurfaceExitRoute::global;
  // Focused owners get Escape through their own panel only; the others may need the global tap.
  if (owner.shortcutScope == TovixSurfaceShortcutScope::attention ||
      owner.shortcutScope == TovixSurfaceShortcutScope::modal) {
    state.globalCommandRoute = exitCommandRoute(owner);
  }
  return state;
}

}  // namespace tovix::apps
