#pragma once

#include <cstdint>
#include <string>

#include "app/hotkeys/keyboard_layout.h"
#include "app/hotkeys/shortcut_settings.h"

namespace tovix::app {

// A key's name in labels: a fixed name for special keys, else what the key
// types on `layout`, upper-cased, else "Key" and the number.
std::string keyCodeToString(std::int64_t keyCode, const KeyboardLayout& layout);
// The held modifiers' names joined by "+", always in the order Ctrl, Alt,
// Shift, Super; empty for none.
std::string modifierLabel(std::uint64_t flags);
// The modifiers and the key, for example "Ctrl+Alt+M".
std::string shortcutLabel(Shortcut shortcut, const KeyboardLayout& layout);

// The short texts views show next to buttons and in hint bars, computed from
// the stored settings.
struct ShortcutLabels {
  std::string focusToggleLabel;
  std::string hideMascotLabel;
  std::string cardFocusLabel;
  std::string confirmLabel;
  std::string dismissLabel;
  std::string expandLabel;
  std::string collapseLabel;
  // Put before a digit badge ("Ctrl+" makes "Ctrl+1").
  std::string digitModifierPrefix;
  // The modifier alone, whose double tap opens the app menu.
  std::string doubleTapModifierLabel;

  // Key names come from the settings' keyboard layout as it is now.
  static ShortcutLabels from(const ShortcutSettings& settings);

  friend bool operator==(const ShortcutLabels&, const ShortcutLabels&) = default;
};

}  // namespace tovix::app
