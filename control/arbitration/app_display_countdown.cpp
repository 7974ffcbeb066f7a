#include "control/arbitration/app_display_countdown.h"

namespace tovix::control {

std::string_view rawValue(AppDisplayCountdown::Tone tone) {
  return tone == AppDisplayCountdown::Tone::work ? "work" : "rest";
}

std::optional<AppDisplayCountdown::Tone> appDisplayCountdownToneFromRawValue(std::string_view text) {
  if (text == "work") return AppDisplayCountdown::Tone::work;
  if (text == "rest") return AppDisplayCountdown::Tone::rest;
  return std::nullopt;
}

}  // namespace tovix::control
