#pragma once

#include <cstdint>

namespace tovix::mascot {

// Where the mascot panel is asked to go.
enum class MascotPlacementPreference : std::uint8_t { topLeft, topRight, bottomLeft, bottomRight, center, stayVisible };

}  // namespace tovix::mascot
