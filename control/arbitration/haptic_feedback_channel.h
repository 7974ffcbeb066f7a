#pragma once

#include <functional>
#include <memory>

#include "control/arbitration/haptic_feedback_arbiter.h"
#include "control/arbitration/haptic_feedback_style.h"
#include "control/arbitration/haptic_pattern_player.h"

namespace tovix::control {

// Pairs the application's haptic arbiter with the action that plays a style.
// The apps runtime asks `arbiter` first and calls `perform` only on a yes.
class HapticFeedbackChannel {
 public:
  using Perform = std::function<void(HapticFeedbackStyle)>;

  // Plays each style's pattern on `player` at once.
  static Perform playingOn(std::shared_ptr<HapticPatternPlayer> player);

  // A missing arbiter is replaced by one with its defaults; a missing action
  // plays on the platform's player, which on Linux does nothing.
  explicit HapticFeedbackChannel(std::shared_ptr<HapticFeedbackArbiter> arbiter = nullptr, Perform perform = {});

  HapticFeedbackArbiter& arbiter() const { return *arbiter_; }
  const Perform& perform() const { return perform_; }

 private:
  std::shared_ptr<HapticFeedbackArbiter> arbiter_;
  Perform perform_;
};

}  // namespace tovix::control
