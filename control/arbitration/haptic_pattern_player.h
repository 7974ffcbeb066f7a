#pragma once

#include "control/arbitration/haptic_feedback_style.h"

namespace tovix::control {

// Plays a haptic pattern at once rather than at the next drawing.
class HapticPatternPlayer {
 public:
  virtual ~HapticPatternPlayer() = default;
  virtual void play(HapticFeedbackPattern pattern) = 0;
};

// Linux has no trackpad haptics to drive: playing does nothing.
class UnavailableHapticPatternPlayer final : public HapticPatternPlayer {
 public:
  void play(HapticFeedbackPattern) override {}
};

}  // namespace tovix::control
