#include "control/arbitration/haptic_feedback_channel.h"

namespace tovix::control {

HapticFeedbackChannel::Perform HapticFeedbackChannel::playingOn(std::shared_ptr<HapticPatternPlayer> player) {
  return [player = std::move(player)](HapticFeedbackStyle style) { player->play(hapticFeedbackPattern(style)); };
}

HapticFeedbackChannel::HapticFeedbackChannel(std::shared_ptr<HapticFeedbackArbiter> arbiter, Perform perform)
    : arbiter_(arbiter ? std::move(arbiter) : std::make_shared<HapticFeedbackArbiter>()),
      perform_(perform ? std::move(perform) : playingOn(std::make_shared<UnavailableHapticPatternPlayer>())) {}

}  // namespace tovix::control
