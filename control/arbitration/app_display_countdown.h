#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace tovix::control {

// A running countdown shown on the app display HUD.
struct AppDisplayCountdown {
  enum class Tone : std::uint8_t { work, rest };

  platform::Date startsAt = 0;
  platform::Date endsAt = 0;
  Tone tone = Tone::work;

  friend bool operator==(const AppDisplayCountdown&, const AppDisplayCountdown&) = default;
};

// "work", "rest".
std::string_view rawValue(AppDisplayCountdown::Tone tone);
// Exactly the two raw texts; anything else gives no tone.
std::optional<AppDisplayCountdown::Tone> appDisplayCountdownToneFromRawValue(std::string_view text);

}  // namespace tovix::control
