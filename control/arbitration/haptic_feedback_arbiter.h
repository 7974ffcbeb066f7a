#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// One request to play, named by the key its rate is limited under.
struct HapticFeedbackRequest {
  std::string key;
};

// Lets a haptic pattern play unless haptics are switched off or the same key
// played less than the cooldown ago. One per application, main thread only.
class HapticFeedbackArbiter {
 public:
  static constexpr double kDefaultCooldown = 0.15;
  static constexpr const char* kEnabledSettingKey = "mascotHapticsEnabled";

  // Reads the haptics setting from `defaults` on every call: a Boolean
  // decides; an absent or non-Boolean value counts as enabled.
  static std::function<bool()> enabledSetting(const platform::Defaults& defaults);

  // Without `isEnabled` there is no setting to read and haptics count as on.
  explicit HapticFeedbackArbiter(std::function<bool()> isEnabled = {}, double cooldown = kDefaultCooldown);

  double cooldown() const { return cooldown_; }

  // Whether to play now; records the play when it answers yes. A refused
  // request leaves the key's last play time as it was, and a `now` before it
  // counts as too soon.
  bool shouldPlay(const HapticFeedbackRequest& request, platform::Date now);

 private:
  std::function<bool()> isEnabled_;
  double cooldown_;
  // Only grows, by one entry per key ever played.
  std::map<std::string, platform::Date, std::less<>> lastPlayedAtByKey_;
  platform::SequenceChecker sequence_{"HapticFeedbackArbiter"};
};

}  // namespace tovix::control
