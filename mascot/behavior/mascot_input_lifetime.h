#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovix::mascot {

// pulse: a one-shot reaction that ends when the mascot reports it finished
// (or it expires); held: stays until cleared or expired.
enum class MascotInputLifetime : std::uint8_t { pulse, held };

// "pulse", "held".
constexpr std::string_view rawValue(MascotInputLifetime lifetime) {
  return lifetime == MascotInputLifetime::pulse ? "pulse" : "held";
}

constexpr std::optional<MascotInputLifetime> mascotInputLifetimeFromRawValue(std::string_view text) {
  if (text == "pulse") return MascotInputLifetime::pulse;
  if (text == "held") return MascotInputLifetime::held;
  return std::nullopt;
}

}  // namespace tovix::mascot
