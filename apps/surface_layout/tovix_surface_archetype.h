#pragma once

#include <cstdint>

namespace tovix::apps {

// The kind of a surface, which sets its preset placement and behaviour.
enum class TovixSurfaceArchetype : std::uint8_t { panel, notice, decoration, space, hud };

}  // namespace tovix::apps
