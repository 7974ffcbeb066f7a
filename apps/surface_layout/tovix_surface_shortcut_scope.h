#pragma once

#include <cstdint>

namespace tovix::apps {

// In which situation a host surface's shortcuts are live.
enum class TovixSurfaceShortcutScope : std::uint8_t { none, focused, attention, visible, modal };

}  // namespace tovix::apps
