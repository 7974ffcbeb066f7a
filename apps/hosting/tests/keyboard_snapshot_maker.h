#pragma once

#include <string>

#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps::testing {

// A visible app surface of app "app" with the given surface id, Escape closing it.
inline TovixSurfaceKeyboardSnapshot keyboardSnapshot(const std::string& surfaceId, TovixSurfaceShortcutScope scope,
                                                     TovixSurfaceKeyboardPolicy policy) {
  TovixSurfaceKeyboardSnapshot snapshot{.identity = TovixSurfaceIdentity::slot("app", surfaceId)};
  snapshot.presentationId = "p-" + surfaceId;
  snapshot.keyboardPolicy = policy;
  snapshot.shortcutScope = scope;
  snapshot.exitDecision = TovixSurfaceExitDecision::close();
  snapshot.isVisible = true;
  return snapshot;
}

}  // namespace tovix::apps::testing
