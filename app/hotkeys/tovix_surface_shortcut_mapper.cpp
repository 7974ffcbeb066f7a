#include "app/hotkeys/tovix_surface_shortcut_mapper.h"

#include <array>

#include "app/hotkeys/mac_key_code.h"

namespace tovix::app {

using apps::TovixSurfaceCommand;
using apps::TovixSurfaceShortcutPolicy;

namespace {

constexpr std::array<std::int64_t, 9> kDigitKeyCodes{18, 19, 20, 21, 23, 22, 26, 28, 25};

struct ConfiguredShortcut {
  TovixSurfaceShortcutPolicy option;
  std::int64_t keyCode;
  std::uint64_t modifiers;
  TovixSurfaceCommand command;
};

}  // namespace

std::optional<TovixSurfaceCommand> TovixSurfaceShortcutMapper::command(
    std::int64_t keyCode, std::uint64_t modifiers, TovixSurfaceShortcutPolicy policy,
    const TovixSurfaceShortcutConfiguration& configuration) {
  if (policy.isEmpty()) return std::nullopt;
  if (policy.contains(TovixSurfaceShortcutPolicy::navigationKeys)) {
    if (auto navigation = navigationCommand(keyCode, modifiers, policy, configuration.reverseModifierRaw)) {
      return navigation;
    }
  }
  if (modifiers == 0) {
    bool isReturn = keyCode == mac_key_code::return_ || keyCode == mac_key_code::keypadEnter;
    if (isReturn && policy.contains(TovixSurfaceShortcutPolicy::returnKey | TovixSurfaceShortcutPolicy::confirm)) {
      return TovixSurfaceCommand::confirm();
    }
    if (keyCode == mac_key_code::escape &&
        policy.contains(TovixSurfaceShortcutPolicy::escapeKey | TovixSurfaceShortcutPolicy::exit)) {
      return TovixSurfaceCommand::exit();
    }
  }
  if (policy.contains(TovixSurfaceShortcutPolicy::cardShortcuts) && configuration.cardShortcutsEnabled) {
    return configuredCommand(keyCode, modifiers, policy, configuration);
  }
  return std::nullopt;
}

std::optional<TovixSurfaceCommand> TovixSurfaceShortcutMapper::navigationCommand(std::int64_t keyCode,
                                                                                 std::uint64_t modifiers,
                                                                                 TovixSurfaceShortcutPolicy policy,
                                                                                 std::uint64_t reverseModifier) {
  bool allowsNext = policy.contains(TovixSurfaceShortcutPolicy::next);
  bool allowsPrevious = policy.contains(TovixSurfaceShortcutPolicy::previous);
  if (allowsNext && (keyCode == mac_key_code::rightArrow || keyCode == mac_key_code::downArrow)) {
    return TovixSurfaceCommand::next();
  }
  bool shifted = (modifiers & reverseModifier) != 0;
  if (keyCode == mac_key_code::tab) {
    if (shifted && allowsPrevious) return TovixSurfaceCommand::previous();
    if (!shifted && allowsNext) return TovixSurfaceCommand::next();
    return std::nullopt;
  }
  if (allowsPrevious && (keyCode == mac_key_code::leftArrow || keyCode == mac_key_code::upArrow)) {
    return TovixSurfaceCommand::previous();
  }
  return std::nullopt;
}

std::optional<TovixSurfaceCommand> TovixSurfaceShortcutMapper::configuredCommand(
    std::int64_t keyCode, std::uint64_t modifiers, TovixSurfaceShortcutPolicy policy,
    const TovixSurfaceShortcutConfiguration& configuration) {
  if (policy.contains(TovixSurfaceShortcutPolicy::select) && modifiers == configuration.digitModifierRaw) {
    if (std::optional<std::int64_t> d = digit(keyCode)) return TovixSurfaceCommand::select(*d - 1);
  }
  const std::array<ConfiguredShortcut, 5> shortcuts{{
      {TovixSurfaceShortcutPolicy::focus, configuration.cardFocusKeyCode, configuration.cardFocusModifiersRaw,
       TovixSurfaceCommand::focus()},
      {TovixSurfaceShortcutPolicy::confirm, configuration.confirmKeyCode, configuration.confirmModifiersRaw,
       TovixSurfaceCommand::confirm()},
      {TovixSurfaceShortcutPolicy::exit, configuration.dismissKeyCode, configuration.dismissModifiersRaw,
       TovixSurfaceCommand::exit()},
      {TovixSurfaceShortcutPolicy::expand, configuration.expandKeyCode, configuration.expandModifiersRaw,
       TovixSurfaceCommand::expand()},
      {TovixSurfaceShortcutPolicy::collapse, configuration.collapseKeyCode, configuration.collapseModifiersRaw,
       TovixSurfaceCommand::collapse()},
  }};
  for (const ConfiguredShortcut& shortcut : shortcuts) {
    if (policy.contains(shortcut.option) && keyCode == shortcut.keyCode && modifiers == shortcut.modifiers) {
      return shortcut.command;
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> TovixSurfaceShortcutMapper::digit(std::int64_t keyCode) {
  for (std::size_t i = 0; i < kDigitKeyCodes.size(); ++i) {
    if (kDigitKeyCodes[i] == keyCode) return static_cast<std::int64_t>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace tovix::app
