#pragma once

#include <optional>
#include <vector>

#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps {

// Chooses which presented app surface handles Escape: among the visible
// surfaces whose Escape does something, a modal one first, then one focused
// with key focus, then the attention owner; within a rank the higher
// attention mode, priority, later update, higher sequence, then list order.
class TovixSurfaceExitCoordinator {
 public:
  TovixSurfaceExitCoordinator() = delete;

  static std::optional<TovixSurfaceKeyboardSnapshot> target(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots,
                                                            const std::optional<TovixSurfaceIdentity>& attentionOwner);
};

}  // namespace tovix::apps
