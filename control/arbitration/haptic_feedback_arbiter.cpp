#include "control/arbitration/haptic_feedback_arbiter.h"

namespace tovix::control {

std::function<bool()> HapticFeedbackArbiter::enabledSetting(const platform::Defaults& defaults) {
  return [&defaults] {
    const auto value = defaults.object(kEnabledSettingKey);
    const bool* enabled = value ? value->get<bool>() : nullptr;
    return enabled ? *enabled : true;
  };
}

HapticFeedbackArbiter::HapticFeedbackArbiter(std::function<bool()> isEnabled, double cooldown)
    : isEnabled_(std::move(isEnabled)), cooldown_(cooldown) {}

bool HapticFeedbackArbiter::shouldPlay(const HapticFeedbackRequest& request, platform::Date now) {
  sequence_.check();
  if (isEnabled_ && !isEnabled_()) return false;
  const auto last = lastPlayedAtByKey_.find(request.key);
  if (last != lastPlayedAtByKey_.end()) {
    if (now - last->second < cooldown_) return false;
    last->second = now;
    return true;
  }
  lastPlayedAtByKey_.emplace(request.key, now);
  return true;
}

}  // namespace tovix::control
