#pragma once

#include <optional>
#include <vector>

#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps {

// Derives from the presented app surfaces who holds the keyboard, who
// handles Escape and how it reaches them, and the app route the global
// command router serves.
class TovixSurfaceKeyboardCoordinator {
 public:
  TovixSurfaceKeyboardCoordinator() = delete;

  // All fields absent for no snapshots.
  static TovixSurfaceKeyboardState state(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots,
                                         const std::optional<TovixSurfaceIdentity>& attentionOwner);
};

}  // namespace tovix::apps
