#include "control/arbitration/app_display_countdown.h"

#include "platform/enum_names.h"

namespace tovix::control {

namespace {

using Tone = AppDisplayCountdown::Tone;

constexpr auto kToneNames = platform::enumNames<Tone>({{Tone::work, "work"}, {Tone::rest, "rest"}});

}  // namespace

std::string_view rawValue(AppDisplayCountdown::Tone tone) { return kToneNames.name(tone); }

std::optional<AppDisplayCountdown::Tone> appDisplayCountdownToneFromRawValue(std::string_view text) {
  return kToneNames.parse(text);
}

}  // namespace tovix::control
