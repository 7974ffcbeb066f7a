#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/enum_names.h"

namespace tovix::mascot {

// How strongly a request claims the mascot. Declared in rising rank: the
// rank breaks ties between requests of equal priority. exclusive and
// interrupt are foreground requests.
enum class MascotInputMode : std::uint8_t { background, exclusive, interrupt };

inline constexpr auto kMascotInputModeNames = platform::enumNames<MascotInputMode>(
    {{MascotInputMode::background, "background"},
     {MascotInputMode::exclusive, "exclusive"},
     {MascotInputMode::interrupt, "interrupt"}});

// "background", "exclusive", "interrupt".
constexpr std::string_view rawValue(MascotInputMode mode) { return kMascotInputModeNames.name(mode); }

constexpr std::optional<MascotInputMode> mascotInputModeFromRawValue(std::string_view text) {
  return kMascotInputModeNames.parse(text);
}

constexpr bool isForeground(MascotInputMode mode) { return mode != MascotInputMode::background; }

}  // namespace tovix::mascot
