#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps {

// Chooses which presented app surface should hold keyboard focus. Where it
// picks the latest surface, a later update wins, then a higher sequence,
// then the one earlier in the list.
class TovixSurfaceFocusCoordinator {
 public:
  TovixSurfaceFocusCoordinator() = delete;

  // The latest visible, non-passive surface that holds key focus; else the
  // latest visible modal one. A focusable surface without focus is never chosen.
  static std::optional<TovixSurfaceKeyboardSnapshot> target(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots);

  // The latest visible, non-passive surface of `appId` that asks for focus
  // when it opens; the surface an app's activation gives focus to.
  static std::optional<TovixSurfaceKeyboardSnapshot> activationTarget(
      const std::string& appId, const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots);
};

}  // namespace tovix::apps
