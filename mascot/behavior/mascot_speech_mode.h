#pragma once

#include <cstdint>

namespace tovix::mascot {

// How a speech bubble competes with other surfaces; it does not rank speech
// requests among themselves.
enum class MascotSpeechMode : std::uint8_t { background, interrupt, exclusive };

}  // namespace tovix::mascot
