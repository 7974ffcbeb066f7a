#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control/arbitration/haptic_feedback_channel.h"
#include "control/arbitration/haptic_feedback_style.h"
#include "platform/clock.h"

namespace tovix::apps {

struct HapticsContext {
  // Plays the style when the haptic arbiter allows the key (absent: the app
  // id, ":" and the style's name). True also when the arbiter held it back.
  std::function<bool(control::HapticFeedbackStyle, const std::optional<std::string>& rateLimitKey)> play;

  // One app's haptics over the application's channel, which must outlive the
  // context. On Linux the channel's player feels like nothing; the cooldown
  // still applies.
  static HapticsContext through(const control::HapticFeedbackChannel& channel, const platform::Clock& clock,
                                std::string appId);
};

}  // namespace tovix::apps
