#pragma once

#include <cstdint>
#include <optional>

#include "app/hotkeys/tovix_surface_shortcut_configuration.h"
#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surface_layout/tovix_surface_shortcut_policy.h"

namespace tovix::app {

// Turns one key press into at most one command for the surface that receives
// keys. Pure; the global key grabs and the overlay panels' own key handlers
// share it, so a key means the same whether Tovix is frontmost or not.
class TovixSurfaceShortcutMapper {
 public:
  TovixSurfaceShortcutMapper() = delete;

  // `modifiers` holds only the four modifier bits (event_flags::modifiers).
  // Navigation keys come first, then plain Return and Escape, then the
  // user's card shortcuts, whose modifiers must match exactly.
  static std::optional<apps::TovixSurfaceCommand> command(std::int64_t keyCode, std::uint64_t modifiers,
                                                          apps::TovixSurfaceShortcutPolicy policy,
                                                          const TovixSurfaceShortcutConfiguration& configuration);

 private:
  static std::optional<apps::TovixSurfaceCommand> navigationCommand(std::int64_t keyCode, std::uint64_t modifiers,
                                                                    apps::TovixSurfaceShortcutPolicy policy,
                                                                    std::uint64_t reverseModifier);
  static std::optional<apps::TovixSurfaceCommand> configuredCommand(
      std::int64_t keyCode, std::uint64_t modifiers, apps::TovixSurfaceShortcutPolicy policy,
      const TovixSurfaceShortcutConfiguration& configuration);
  // 1 to 9 for the digit keys of the main row; none for 0 and the keypad.
  static std::optional<std::int64_t> digit(std::int64_t keyCode);
};

}  // namespace tovix::app
