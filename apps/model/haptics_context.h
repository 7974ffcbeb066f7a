#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control/arbitration/haptic_feedback_style.h"

namespace tovix::apps {

struct HapticsContext {
  // Plays the style when the haptic arbiter allows the key (absent: the app
  // id, ":" and the style's name). True also when the arbiter held it back.
  std::function<bool(control::HapticFeedbackStyle, const std::optional<std::string>& rateLimitKey)> play;
};

}  // namespace tovix::apps
