#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tovix::mascot {

// The behaviours a mascot can be asked to perform. The order is significant:
// behaviour resolution walks the families in it.
enum class MascotBehaviorFamily : std::uint8_t {
  rest,
  attention,
  working,
  focus,
  celebrate,
  error,
  waiting,
  pointerHover,
  heldContact,
  heldShake,
  falling,
  ambient,
  rhythm,
};

inline constexpr std::array<MascotBehaviorFamily, 13> kAllMascotBehaviorFamilies{
    MascotBehaviorFamily::rest,         MascotBehaviorFamily::attention,   MascotBehaviorFamily::working,
    MascotBehaviorFamily::focus,        MascotBehaviorFamily::celebrate,   MascotBehaviorFamily::error,
    MascotBehaviorFamily::waiting,      MascotBehaviorFamily::pointerHover, MascotBehaviorFamily::heldContact,
    MascotBehaviorFamily::heldShake,    MascotBehaviorFamily::falling,     MascotBehaviorFamily::ambient,
    MascotBehaviorFamily::rhythm};

// The case name: "rest", "pointerHover", ...
std::string_view rawValue(MascotBehaviorFamily family);
// Exact, case-sensitive match against the raw values.
std::optional<MascotBehaviorFamily> mascotBehaviorFamilyFromRawValue(std::string_view text);

}  // namespace tovix::mascot
