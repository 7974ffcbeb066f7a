#pragma once

#include <optional>
#include <set>
#include <string>

#include "apps/surface_layout/tovix_app_surface_keyboard_declaration.h"
#include "apps/surfaces/tovix_surface_keyboard_state.h"
#include "ui/first_responder.h"
#include "ui/key_event.h"

namespace tovix::apps {

// One key press as the shortcut resolver sees it.
struct TovixSurfaceShortcutEvent {
  TovixAppSurfaceShortcutKey key = TovixAppSurfaceShortcutKey::return_;
  std::set<TovixAppSurfaceShortcutModifier> modifiers;
  // A text input holds the keyboard.
  bool isTextInputResponder = false;
  // An input method is composing text in it.
  bool hasMarkedText = false;

  friend bool operator==(const TovixSurfaceShortcutEvent&, const TovixSurfaceShortcutEvent&) = default;
};

// Turns key presses in a focused surface's panel into its declared shortcut
// actions, and leaves text inputs the keys they take.
class TovixSurfaceShortcutResolver {
 public:
  TovixSurfaceShortcutResolver() = delete;

  // None for a key no shortcut can bind (Escape, letters, function keys).
  // Modifiers other than command, control, option and shift are ignored.
  static std::optional<TovixSurfaceShortcutEvent> event(const ui::KeyEvent& keyEvent,
                                                        const std::optional<ui::FirstResponder>& firstResponder);

  // The action of the first binding whose key and exact modifier set match,
  // while the surface is visible, takes keys, holds key focus and no text
  // input is first responder.
  static std::optional<std::string> action(const TovixSurfaceShortcutEvent& event,
                                           const TovixSurfaceKeyboardSnapshot& snapshot);

  // Whether the key belongs to the text input that holds the keyboard: every
  // key while an input method composes; every key but Escape in a text
  // input, and Escape too when the input acts on it.
  static bool shouldDeferToTextInput(const ui::KeyEvent& keyEvent,
                                     const std::optional<ui::FirstResponder>& firstResponder);
};

}  // namespace tovix::apps
