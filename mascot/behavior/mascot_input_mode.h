#pragma once

#include <cstdint>

namespace tovix::mascot {

// How strongly a request claims the mascot. Declared in rising rank: the
// rank breaks ties between requests of equal priority. exclusive and
// interrupt are foreground requests.
enum class MascotInputMode : std::uint8_t { background, exclusive, interrupt };

}  // namespace tovix::mascot
