#include "app/hotkeys/shortcut_settings.h"

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/mac_key_code.h"

namespace tovix::app {

namespace {

constexpr std::uint64_t kControlOption = event_flags::control | event_flags::option;

}  // namespace

ShortcutSettings::ShortcutSettings(platform::Defaults& defaults, const KeyboardLayout& layout)
    : defaults_(defaults), layout_(layout) {}

Shortcut ShortcutSettings::focusToggle() const {
  return read(kHotkeyKeyCode, detectedKeyCodeForM(), kHotkeyModifiers, kControlOption);
}

Shortcut ShortcutSettings::hideMascot() const {
  return read(kHideMascotKeyCode, mac_key_code::h, kHideMascotModifiers, kControlOption);
}

Shortcut ShortcutSettings::cardFocus() const {
  return read(kCardFocusKeyCode, detectedKeyCodeForM(), kCardFocusModifiers, event_flags::control);
}

Shortcut ShortcutSettings::confirm() const {
  return read(kConfirmKeyCode, mac_key_code::return_, kConfirmModifiers, event_flags::control);
}

Shortcut ShortcutSettings::dismiss() const {
  return read(kDismissKeyCode, mac_key_code::escape, kDismissModifiers, event_flags::control);
}

Shortcut ShortcutSettings::expand() const {
  return read(kExpandKeyCode, mac_key_code::p, kExpandModifiers, event_flags::control);
}

Shortcut ShortcutSettings::collapse() const {
  return read(kCollapseKeyCode, mac_key_code::l, kCollapseModifiers, event_flags::control);
}

bool ShortcutSettings::cardShortcutsEnabled() const {
  if (!defaults_.object(kCardShortcutsEnabled)) return true;
  return defaults_.boolValue(kCardShortcutsEnabled);
}

std::uint64_t ShortcutSettings::digitModifiers() const { return modifiers(kDigitModifiers, event_flags::control); }

std::uint64_t ShortcutSettings::doubleTapModifiers() const {
  return modifiers(kDoubleTapModifiers, event_flags::option);
}

void ShortcutSettings::setShortcut(Shortcut shortcut) { store(kHotkeyKeyCode, kHotkeyModifiers, shortcut); }

void ShortcutSettings::setHideMascotShortcut(Shortcut shortcut) {
  store(kHideMascotKeyCode, kHideMascotModifiers, shortcut);
}

TovixSurfaceShortcutConfiguration ShortcutSettings::surfaceShortcutConfiguration() const {
  Shortcut focus = cardFocus();
  Shortcut confirmShortcut = confirm();
  Shortcut dismissShortcut = dismiss();
  Shortcut expandShortcut = expand();
  Shortcut collapseShortcut = collapse();
  return {
      .cardShortcutsEnabled = cardShortcutsEnabled(),
      .reverseModifierRaw = event_flags::shift,
      .digitModifierRaw = digitModifiers(),
      .cardFocusKeyCode = focus.keyCode,
      .cardFocusModifiersRaw = focus.modifiers,
      .confirmKeyCode = confirmShortcut.keyCode,
      .confirmModifiersRaw = confirmShortcut.modifiers,
      .dismissKeyCode = dismissShortcut.keyCode,
      .dismissModifiersRaw = dismissShortcut.modifiers,
      .expandKeyCode = expandShortcut.keyCode,
      .expandModifiersRaw = expandShortcut.modifiers,
      .collapseKeyCode = collapseShortcut.keyCode,
      .collapseModifiersRaw = collapseShortcut.modifiers,
  };
}

std::int64_t ShortcutSettings::detectedKeyCodeForM() const {
  if (!detectedKeyCodeForM_) detectedKeyCodeForM_ = detectKeyCodeForM(layout_);
  return *detectedKeyCodeForM_;
}

Shortcut ShortcutSettings::read(std::string_view keyCodeKey, std::int64_t defaultKeyCode,
                                std::string_view modifiersKey, std::uint64_t defaultModifiers) const {
  return {keyCode(keyCodeKey, defaultKeyCode), modifiers(modifiersKey, defaultModifiers)};
}

std::int64_t ShortcutSettings::keyCode(std::string_view key, std::int64_t defaultKeyCode) const {
  if (!defaults_.object(key)) return defaultKeyCode;
  return defaults_.integer(key);
}

std::uint64_t ShortcutSettings::modifiers(std::string_view key, std::uint64_t defaultModifiers) const {
  std::int64_t stored = defaults_.integer(key);
  return stored >= 1 ? static_cast<std::uint64_t>(stored) : defaultModifiers;
}

void ShortcutSettings::store(std::string_view keyCodeKey, std::string_view modifiersKey, Shortcut shortcut) {
  defaults_.set(keyCodeKey, shortcut.keyCode);
  defaults_.set(modifiersKey, static_cast<std::int64_t>(shortcut.modifiers));
}

}  // namespace tovix::app
