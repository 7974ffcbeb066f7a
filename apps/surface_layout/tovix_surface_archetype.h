#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace tovix::apps {

// The kind of a surface, which sets its preset placement and behaviour.
enum class TovixSurfaceArchetype : std::uint8_t { panel, notice, decoration, space, hud };

inline constexpr auto kTovixSurfaceArchetypeNames = platform::enumNames<TovixSurfaceArchetype>({
    {TovixSurfaceArchetype::panel, "panel"},
    {TovixSurfaceArchetype::notice, "notice"},
    {TovixSurfaceArchetype::decoration, "decoration"},
    {TovixSurfaceArchetype::space, "space"},
    {TovixSurfaceArchetype::hud, "hud"},
});

}  // namespace tovix::apps
