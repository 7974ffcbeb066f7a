#include "app/hotkeys/shortcut_labels.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/hotkeys/event_flags.h"
#include "platform/text.h"

namespace tovix::app {

namespace {

constexpr std::array<std::pair<std::int64_t, std::string_view>, 22> kKeyNames{{
    {49, "Space"},  {50, "`"},    {51, "Backspace"}, {53, "Esc"},  {36, "Enter"}, {48, "Tab"},
    {122, "F1"},    {120, "F2"},  {99, "F3"},        {118, "F4"},  {96, "F5"},    {97, "F6"},
    {98, "F7"},     {100, "F8"},  {101, "F9"},       {109, "F10"}, {103, "F11"},  {111, "F12"},
    {123, "←"},     {124, "→"},   {125, "↓"},        {126, "↑"},
}};

constexpr std::array<std::pair<std::uint64_t, std::string_view>, 4> kModifierNames{{
    {event_flags::control, "Ctrl"},
    {event_flags::option, "Alt"},
    {event_flags::shift, "Shift"},
    {event_flags::command, "Super"},
}};

constexpr std::int64_t kLastLayoutKeyCode = 65535;

std::string joinedWithPlus(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  return std::string(first) + "+" + std::string(second);
}

}  // namespace

std::string keyCodeToString(std::int64_t keyCode, const KeyboardLayout& layout) {
  for (auto [code, name] : kKeyNames) {
    if (code == keyCode) return std::string(name);
  }
  if (keyCode >= 0 && keyCode <= kLastLayoutKeyCode) {
    std::optional<std::string> text = layout.typedText(keyCode);
    if (text && !text->empty()) return platform::uppercased(*text);
  }
  return "Key" + std::to_string(keyCode);
}

std::string modifierLabel(std::uint64_t flags) {
  std::string label;
  for (auto [flag, name] : kModifierNames) {
    if (flags & flag) label = joinedWithPlus(label, name);
  }
  return label;
}

std::string shortcutLabel(Shortcut shortcut, const KeyboardLayout& layout) {
  return joinedWithPlus(modifierLabel(shortcut.modifiers), keyCodeToString(shortcut.keyCode, layout));
}

ShortcutLabels ShortcutLabels::from(const ShortcutSettings& settings) {
  const KeyboardLayout& layout = settings.layout();
  std::string digitModifiers = modifierLabel(settings.digitModifiers());
  return {
      .focusToggleLabel = shortcutLabel(settings.focusToggle(), layout),
      .hideMascotLabel = shortcutLabel(settings.hideMascot(), layout),
      .cardFocusLabel = shortcutLabel(settings.cardFocus(), layout),
      .confirmLabel = shortcutLabel(settings.confirm(), layout),
      .dismissLabel = shortcutLabel(settings.dismiss(), layout),
      .expandLabel = shortcutLabel(settings.expand(), layout),
      .collapseLabel = shortcutLabel(settings.collapse(), layout),
      .digitModifierPrefix = digitModifiers.empty() ? digitModifiers : digitModifiers + "+",
      .doubleTapModifierLabel = modifierLabel(settings.doubleTapModifiers()),
  };
}

}  // namespace tovix::app
