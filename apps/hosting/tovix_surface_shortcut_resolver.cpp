#include "apps/hosting/tovix_surface_shortcut_resolver.h"

#include <algorithm>
#include <utility>

#include "ui/key_codes.h"

namespace tovix::apps {

namespace {

using Key = TovixAppSurfaceShortcutKey;
using Modifier = TovixAppSurfaceShortcutModifier;

// Digits come twice: the top row, then the numeric keypad.
constexpr std::pair<int, Key> kKeys[] = {
    {ui::key::returnKey, Key::return_}, {ui::key::keypadEnter, Key::keypadEnter}, {ui::key::space, Key::space},
    {ui::key::tab, Key::tab},           {ui::key::up, Key::arrowUp},              {ui::key::down, Key::arrowDown},
    {ui::key::left, Key::arrowLeft},    {ui::key::right, Key::arrowRight},        {29, Key::zero},
    {82, Key::zero},                    {18, Key::one},                           {83, Key::one},
    {19, Key::two},                     {84, Key::two},                           {20, Key::three},
    {85, Key::three},                   {21, Key::four},                          {86, Key::four},
    {23, Key::five},                    {87, Key::five},                          {22, Key::six},
    {88, Key::six},                     {26, Key::seven},                         {89, Key::seven},
    {28, Key::eight},                   {91, Key::eight},                         {25, Key::nine},
    {92, Key::nine},
};

constexpr std::pair<unsigned long, Modifier> kModifiers[] = {
    {ui::key::command, Modifier::command},
    {ui::key::control, Modifier::control},
    {ui::key::option, Modifier::option},
    {ui::key::shift, Modifier::shift},
};

std::optional<Key> key(int keyCode) {
  const auto* found = std::ranges::find(kKeys, keyCode, &std::pair<int, Key>::first);
  if (found == std::end(kKeys)) return std::nullopt;
  return found->second;
}

std::set<Modifier> modifiers(unsigned long flags) {
  std::set<Modifier> result;
  for (const auto& [flag, modifier] : kModifiers) {
    if (flags & flag) result.insert(modifier);
  }
  return result;
}

}  // namespace

std::optional<TovixSurfaceShortcutEvent> TovixSurfaceShortcutResolver::event(
    const ui::KeyEvent& keyEvent, const std::optional<ui::FirstResponder>& firstResponder) {
  const auto pressed = key(keyEvent.keyCode);
  if (!pressed) return std::nullopt;
  return TovixSurfaceShortcutEvent{
      .key = *pressed,
      .modifiers = modifiers(keyEvent.modifierFlags),
      .isTextInputResponder = firstResponder && firstResponder->isTextInput,
      .hasMarkedText = firstResponder && firstResponder->hasMarkedText,
  };
}

std::optional<std::string> TovixSurfaceShortcutResolver::action(const TovixSurfaceShortcutEvent& event,
                                                                const TovixSurfaceKeyboardSnapshot& snapshot) {
  if (!snapshot.isVisible || !snapshot.hasKeyboardFocus) return std::nullopt;
  if (snapshot.keyboardPolicy == TovixSurfaceKeyboardPolicy::passive) return std::nullopt;
  if (event.isTextInputResponder || event.hasMarkedText) return std::nullopt;
  for (const auto& binding : snapshot.bindings) {
    if (binding.key == event.key &&
        std::set<Modifier>(binding.modifiers.begin(), binding.modifiers.end()) == event.modifiers) {
      return binding.action;
    }
  }
  return std::nullopt;
}

bool TovixSurfaceShortcutResolver::shouldDeferToTextInput(const ui::KeyEvent& keyEvent,
                                                          const std::optional<ui::FirstResponder>& firstResponder) {
  if (!firstResponder) return false;
  if (firstResponder->hasMarkedText) return true;
  if (!firstResponder->isTextInput) return false;
  return keyEvent.keyCode != ui::key::escape || firstResponder->handlesCancel;
}

}  // namespace tovix::apps
