#pragma once

#include <functional>

namespace tovix::overlay {

// The toast that tells the user the mascot is snoozed, as far as it competes
// for space on screen.
struct MascotOverlaySnoozeToastPresenter {
  // Called when the toast starts or stops competing for space.
  std::function<void()> onSurfaceParticipationChanged;

  void surfaceParticipationDidChange() const {
    if (auto callback = onSurfaceParticipationChanged) callback();
  }
};

}  // namespace tovix::overlay
