#pragma once

#include <cstdint>

namespace tovix::mascot {

// Where on its way to the player an input was seen: as reported, as
// requested of the arbiter, as the arbiter resolved it, or as drawn.
enum class MascotInputStage : std::uint8_t { raw, requested, resolved, canvas };

}  // namespace tovix::mascot
