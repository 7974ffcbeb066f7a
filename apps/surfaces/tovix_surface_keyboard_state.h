#pragma once

#include <cstdint>
#include <optional>

#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_exit_decision.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "apps/surface_layout/tovix_surface_shortcut_scope.h"
#include "platform/clock.h"

namespace tovix::apps {

// The keyboard facts of one presented app surface that Escape routing reads.
struct TovixSurfaceKeyboardSnapshot {
  TovixSurfaceIdentity identity;
  TovixSurfaceKeyboardPolicy keyboardPolicy = TovixSurfaceKeyboardPolicy::passive;
  TovixSurfaceShortcutScope shortcutScope = TovixSurfaceShortcutScope::none;
  TovixSurfaceExitDecision exitDecision = TovixSurfaceExitDecision::passThrough();
  platform::Date updatedAt = 0;
  // Later presentations have higher values.
  std::int64_t sequence = 0;
  TovixAppSurfaceAttentionMode attentionMode = TovixAppSurfaceAttentionMode::background;
  double priority = 40;
};

// Who among the presented app surfaces handles Escape.
struct TovixSurfaceKeyboardState {
  std::optional<TovixSurfaceKeyboardSnapshot> exitOwner;
};

}  // namespace tovix::apps
