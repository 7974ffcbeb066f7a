#include "apps/model/haptics_context.h"

namespace tovix::apps {

HapticsContext HapticsContext::through(const control::HapticFeedbackChannel& channel, const platform::Clock& clock,
                                       std::string appId) {
  return {.play = [&channel, &clock, appId = std::move(appId)](control::HapticFeedbackStyle style,
                                                               const std::optional<std::string>& rateLimitKey) {
    const auto key = rateLimitKey.value_or(appId + ":" + std::string(control::caseName(style)));
    if (channel.arbiter().shouldPlay({key}, clock.now())) channel.perform()(style);
    return true;
  }};
}

}  // namespace tovix::apps
