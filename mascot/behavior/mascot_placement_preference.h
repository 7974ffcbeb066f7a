#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/enum_names.h"

namespace tovix::mascot {

// Where the mascot panel is asked to go.
enum class MascotPlacementPreference : std::uint8_t { topLeft, topRight, bottomLeft, bottomRight, center, stayVisible };

inline constexpr auto kMascotPlacementPreferenceNames = platform::enumNames<MascotPlacementPreference>({
    {MascotPlacementPreference::topLeft, "topLeft"},
    {MascotPlacementPreference::topRight, "topRight"},
    {MascotPlacementPreference::bottomLeft, "bottomLeft"},
    {MascotPlacementPreference::bottomRight, "bottomRight"},
    {MascotPlacementPreference::center, "center"},
    {MascotPlacementPreference::stayVisible, "stayVisible"},
});

constexpr std::string_view rawValue(MascotPlacementPreference preference) {
  return kMascotPlacementPreferenceNames.name(preference);
}
// Exactly the six case names.
constexpr std::optional<MascotPlacementPreference> mascotPlacementPreferenceFromRawValue(std::string_view text) {
  return kMascotPlacementPreferenceNames.parse(text);
}

}  // namespace tovix::mascot
