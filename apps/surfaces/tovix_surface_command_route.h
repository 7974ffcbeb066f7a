#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "apps/surface_layout/tovix_surface_shortcut_policy.h"
#include "apps/surface_layout/tovix_surface_shortcut_scope.h"
#include "platform/clock.h"

namespace tovix::apps {

// The surface that receives keyboard commands, and how.
struct TovixSurfaceCommandRoute {
  // A host surface's definition id, or an app surface's storage key.
  std::string surfaceID;
  // An app surface's presentation; absent for host surfaces.
  std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;
  // What Escape does to an app surface ("close", "pass-through", "action:<id>").
  std::optional<std::string> exitBehavior;
  TovixSurfaceKeyboardPolicy keyboardPolicy = TovixSurfaceKeyboardPolicy::passive;
  TovixSurfaceShortcutScope shortcutScope = TovixSurfaceShortcutScope::none;
  TovixSurfaceShortcutPolicy shortcutPolicy;
  TovixAppSurfaceAttentionMode attentionMode = TovixAppSurfaceAttentionMode::background;
  double priority = 0;
  platform::Date updatedAt = 0;
  std::int64_t sequence = 0;

  friend bool operator==(const TovixSurfaceCommandRoute&, const TovixSurfaceCommandRoute&) = default;
};

}  // namespace tovix::apps
