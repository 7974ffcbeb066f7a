#pragma once

#include <cstdint>

#include "app/hotkeys/event_flags.h"

namespace tovix::app {

// The user's card shortcut settings, as the surface shortcut mapper reads
// them. Key codes and masks as stored (see event_flags.h).
struct TovixSurfaceShortcutConfiguration {
  bool cardShortcutsEnabled = true;
  // Turns Tab into previous.
  std::uint64_t reverseModifierRaw = event_flags::shift;
  std::uint64_t digitModifierRaw = 0;
  std::int64_t cardFocusKeyCode = 0;
  std::uint64_t cardFocusModifiersRaw = 0;
  std::int64_t confirmKeyCode = 0;
  std::uint64_t confirmModifiersRaw = 0;
  std::int64_t dismissKeyCode = 0;
  std::uint64_t dismissModifiersRaw = 0;
  std::int64_t expandKeyCode = 0;
  std::uint64_t expandModifiersRaw = 0;
  std::int64_t collapseKeyCode = 0;
  std::uint64_t collapseModifiersRaw = 0;

  friend bool operator==(const TovixSurfaceShortcutConfiguration&, const TovixSurfaceShortcutConfiguration&) = default;
};

}  // namespace tovix::app
