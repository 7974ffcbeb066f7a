#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_app_surface_keyboard_declaration.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_exit_decision.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "apps/surface_layout/tovix_surface_shortcut_scope.h"
#include "apps/surfaces/tovix_surface_command_route.h"
#include "platform/clock.h"

namespace tovix::apps {

// The keyboard facts of one presented app surface.
struct TovixSurfaceKeyboardSnapshot {
  TovixSurfaceIdentity identity;
  // The presentation mounted for the identity.
  std::optional<std::string> presentationId;
  TovixSurfaceKeyboardPolicy keyboardPolicy = TovixSurfaceKeyboardPolicy::passive;
  std::optional<TovixAppSurfaceFocusActivation> focusActivation;
  TovixSurfaceShortcutScope shortcutScope = TovixSurfaceShortcutScope::none;
  TovixSurfaceExitDecision exitDecision = TovixSurfaceExitDecision::passThrough();
  // In declaration order.
  std::vector<TovixAppSurfaceShortcutBinding> bindings;
  bool isVisible = false;
  // Its panel holds the keyboard focus of the windowing system.
  bool hasKeyboardFocus = false;
  platform::Date updatedAt = 0;
  // Later presentations have higher values.
  std::int64_t sequence = 0;
  TovixAppSurfaceAttentionMode attentionMode = TovixAppSurfaceAttentionMode::background;
  double priority = 40;

  friend bool operator==(const TovixSurfaceKeyboardSnapshot&, const TovixSurfaceKeyboardSnapshot&) = default;
};

// appKit: the focus owner's panel really holds keyboard focus; modal: the
// owner is chosen for the keys without holding focus.
enum class TovixSurfaceFocusOwnership : std::uint8_t { appKit, modal };
// local: Escape reaches the exit owner through its own panel; global: the
// global keyboard tap must capture it for the owner.
enum class TovixSurfaceExitRoute : std::uint8_t { local, global };

// Who among the presented app surfaces holds the keyboard, handles Escape,
// and which of them the global command router serves.
struct TovixSurfaceKeyboardState {
  std::optional<TovixSurfaceKeyboardSnapshot> focusOwner;
  // Present exactly when focusOwner is.
  std::optional<TovixSurfaceFocusOwnership> focusOwnership;
  std::optional<TovixSurfaceKeyboardSnapshot> exitOwner;
  // Present exactly when exitOwner is.
  std::optional<TovixSurfaceExitRoute> exitRoute;
  // The app route offered to the surface command router.
  std::optional<TovixSurfaceCommandRoute> globalCommandRoute;

  friend bool operator==(const TovixSurfaceKeyboardState&, const TovixSurfaceKeyboardState&) = default;
};

// The route that gives `owner` the exit command and the Escape key and
// nothing else, with its exit decision's text as exit behaviour.
TovixSurfaceCommandRoute exitCommandRoute(const TovixSurfaceKeyboardSnapshot& owner);

}  // namespace tovix::apps
