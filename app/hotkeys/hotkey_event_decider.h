#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/hotkeys/hotkey_shared_state.h"
#include "apps/surface_layout/tovix_surface_command.h"
#include "platform/clock.h"
#include "platform/keyboard_tap.h"

namespace tovix::app {

// Decides, from the shared state alone, what a key press or modifier change
// seen by the keyboard tap means. Runs on the tap's thread: it only reads and
// writes the shared state and answers at once; the caller carries out the
// resulting action on the main loop.
class HotkeyEventDecider {
 public:
  // Two solitary releases of the double-tap modifier closer than this are a
  // double tap.
  static constexpr HotkeySharedState::Ticks kDoubleTapWindow = 400'000'000;
  // Keys reach the focused application this long after a guarded surface
  // starts to receive them.
  static constexpr HotkeySharedState::Ticks kAppearanceGuard = 600'000'000;

  struct KeyDown {
    enum class Action { none, toggleFocus, toggleHideMascot, surfaceCommand, externalKeyboardIntent };
    platform::TapVerdict verdict = platform::TapVerdict::pass;
    Action action = Action::none;
    // With Action::surfaceCommand.
    std::optional<apps::TovixSurfaceCommand> command;
  };
  enum class DoubleTap { none, confirm, openAppMenu };

  HotkeyEventDecider(HotkeySharedState& shared, const platform::Clock& clock) : shared_(shared), clock_(clock) {}

  // The current monotonic time as tick values of the shared state (never 0).
  static HotkeySharedState::Ticks ticks(const platform::Clock& clock);

  KeyDown keyDown(platform::KeyChord chord) const;
  // Follows presses and releases of the double-tap modifier; `flags` holds
  // the modifiers now down.
  DoubleTap modifiersChanged(std::uint64_t flags) const;

  // The chords a press of which may be swallowed: the two global shortcuts,
  // and every chord that maps to a command under the active route's policy.
  std::vector<platform::KeyChord> swallowableChords() const;

 private:
  std::optional<apps::TovixSurfaceCommand> command(platform::KeyChord chord) const;
  bool withinAppearanceGuard() const;

  HotkeySharedState& shared_;
  const platform::Clock& clock_;
};

}  // namespace tovix::app
