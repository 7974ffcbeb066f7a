#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/hotkeys/keyboard_layout.h"
#include "app/hotkeys/tovix_surface_shortcut_configuration.h"
#include "platform/defaults.h"

namespace tovix::app {

// A key and the modifier bits held with it.
struct Shortcut {
  std::int64_t keyCode = 0;
  std::uint64_t modifiers = 0;

  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// The global and card shortcuts as the user stored them in the application's
// settings suite, each with its default where nothing usable is stored: a
// missing key code, or a modifier mask below 1, reads as the default, so a
// stored shortcut never takes effect without modifiers. Any stored key code
// is used as it is (0 is the A key).
//
// Main thread only, like the settings it reads.
class ShortcutSettings {
 public:
  static constexpr std::string_view kHotkeyKeyCode = "hotkey_keyCode";
  static constexpr std::string_view kHotkeyModifiers = "hotkey_modifiers";
  static constexpr std::string_view kHideMascotKeyCode = "hide_mascot_keyCode";
  static constexpr std::string_view kHideMascotModifiers = "hide_mascot_modifiers";
  static constexpr std::string_view kCardShortcutsEnabled = "card_shortcuts_enabled";
  static constexpr std::string_view kDigitModifiers = "digit_modifiers";
  static constexpr std::string_view kCardFocusKeyCode = "card_focus_keyCode";
  static constexpr std::string_view kCardFocusModifiers = "card_focus_modifiers";
  static constexpr std::string_view kConfirmKeyCode = "confirm_keyCode";
  static constexpr std::string_view kConfirmModifiers = "confirm_modifiers";
  static constexpr std::string_view kDismissKeyCode = "dismiss_keyCode";
  static constexpr std::string_view kDismissModifiers = "dismiss_modifiers";
  static constexpr std::string_view kExpandKeyCode = "expand_keyCode";
  static constexpr std::string_view kExpandModifiers = "expand_modifiers";
  static constexpr std::string_view kCollapseKeyCode = "collapse_keyCode";
  static constexpr std::string_view kCollapseModifiers = "collapse_modifiers";
  static constexpr std::string_view kDoubleTapModifiers = "double_tap_modifiers";

  // `layout` finds the key that types "m", once, when a default first needs it.
  ShortcutSettings(platform::Defaults& defaults, const KeyboardLayout& layout);

  // Jump to the agent.
  Shortcut focusToggle() const;
  Shortcut hideMascot() const;
  Shortcut cardFocus() const;
  Shortcut confirm() const;
  Shortcut dismiss() const;
  Shortcut expand() const;
  Shortcut collapse() const;
  bool cardShortcutsEnabled() const;
  // Held with 1 to 9 to pick an option.
  std::uint64_t digitModifiers() const;
  // Tapped twice to open the app menu.
  std::uint64_t doubleTapModifiers() const;

  // Stores the key code, then the modifiers.
  void setShortcut(Shortcut shortcut);
  void setHideMascotShortcut(Shortcut shortcut);

  // The card settings as the surface shortcut mapper takes them.
  TovixSurfaceShortcutConfiguration surfaceShortcutConfiguration() const;

  const KeyboardLayout& layout() const { return layout_; }

  // The key that types "m" on the layout seen first; a later change of
  // layout leaves it as it is.
  std::int64_t detectedKeyCodeForM() const;

 private:
  Shortcut read(std::string_view keyCodeKey, std::int64_t defaultKeyCode, std::string_view modifiersKey,
                std::uint64_t defaultModifiers) const;
  std::int64_t keyCode(std::string_view key, std::int64_t defaultKeyCode) const;
  std::uint64_t modifiers(std::string_view key, std::uint64_t defaultModifiers) const;
  void store(std::string_view keyCodeKey, std::string_view modifiersKey, Shortcut shortcut);

  platform::Defaults& defaults_;
  const KeyboardLayout& layout_;
  mutable std::optional<std::int64_t> detectedKeyCodeForM_;
};

}  // namespace tovix::app
