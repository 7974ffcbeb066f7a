#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/enum_names.h"

namespace tovix::mascot {

// pulse: a one-shot reaction that ends when the mascot reports it finished
// (or it expires); held: stays until cleared or expired.
enum class MascotInputLifetime : std::uint8_t { pulse, held };

inline constexpr auto kMascotInputLifetimeNames = platform::enumNames<MascotInputLifetime>(
    {{MascotInputLifetime::pulse, "pulse"}, {MascotInputLifetime::held, "held"}});

// "pulse", "held".
constexpr std::string_view rawValue(MascotInputLifetime lifetime) { return kMascotInputLifetimeNames.name(lifetime); }

constexpr std::optional<MascotInputLifetime> mascotInputLifetimeFromRawValue(std::string_view text) {
  return kMascotInputLifetimeNames.parse(text);
}

}  // namespace tovix::mascot
