#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/enum_names.h"

namespace tovix::apps {

// The keys a surface shortcut can bind; Escape belongs to the dismiss policy.
enum class TovixAppSurfaceShortcutKey : std::uint8_t {
  return_, keypadEnter, space, tab, arrowUp, arrowDown, arrowLeft, arrowRight,
  zero, one, two, three, four, five, six, seven, eight, nine,
};

enum class TovixAppSurfaceShortcutModifier : std::uint8_t { command, control, option, shift };

// onOpen: the surface asks for keyboard focus when it is presented and when
// its app is activated from the app menu; onInteraction: only when clicked.
enum class TovixAppSurfaceFocusActivation : std::uint8_t { onInteraction, onOpen };

inline constexpr auto kTovixAppSurfaceShortcutKeyNames = platform::enumNames<TovixAppSurfaceShortcutKey>({
    {TovixAppSurfaceShortcutKey::return_, "return"},       {TovixAppSurfaceShortcutKey::keypadEnter, "keypadEnter"},
    {TovixAppSurfaceShortcutKey::space, "space"},          {TovixAppSurfaceShortcutKey::tab, "tab"},
    {TovixAppSurfaceShortcutKey::arrowUp, "arrowUp"},      {TovixAppSurfaceShortcutKey::arrowDown, "arrowDown"},
    {TovixAppSurfaceShortcutKey::arrowLeft, "arrowLeft"},  {TovixAppSurfaceShortcutKey::arrowRight, "arrowRight"},
    {TovixAppSurfaceShortcutKey::zero, "0"},               {TovixAppSurfaceShortcutKey::one, "1"},
    {TovixAppSurfaceShortcutKey::two, "2"},                {TovixAppSurfaceShortcutKey::three, "3"},
    {TovixAppSurfaceShortcutKey::four, "4"},               {TovixAppSurfaceShortcutKey::five, "5"},
    {TovixAppSurfaceShortcutKey::six, "6"},                {TovixAppSurfaceShortcutKey::seven, "7"},
    {TovixAppSurfaceShortcutKey::eight, "8"},              {TovixAppSurfaceShortcutKey::nine, "9"},
});

inline constexpr auto kTovixAppSurfaceShortcutModifierNames = platform::enumNames<TovixAppSurfaceShortcutModifier>({
    {TovixAppSurfaceShortcutModifier::command, "command"},
    {TovixAppSurfaceShortcutModifier::control, "control"},
    {TovixAppSurfaceShortcutModifier::option, "option"},
    {TovixAppSurfaceShortcutModifier::shift, "shift"},
});

inline constexpr auto kTovixAppSurfaceFocusActivationNames = platform::enumNames<TovixAppSurfaceFocusActivation>({
    {TovixAppSurfaceFocusActivation::onInteraction, "onInteraction"},
    {TovixAppSurfaceFocusActivation::onOpen, "onOpen"},
});

// One key chord that sends one of the surface's declared actions. The
// modifiers count as a set when matching; their order is kept as declared.
struct TovixAppSurfaceShortcutBinding {
  TovixAppSurfaceShortcutKey key = TovixAppSurfaceShortcutKey::return_;
  std::vector<TovixAppSurfaceShortcutModifier> modifiers;
  std::string action;

  // The distinct modifier names sorted, joined by "+", then ":" and the key:
  // "command+shift:return", ":1". Two bindings with one chord are duplicates.
  std::string chordText() const;

  friend bool operator==(const TovixAppSurfaceShortcutBinding&, const TovixAppSurfaceShortcutBinding&) = default;
};

struct TovixAppSurfaceKeyboardDeclaration {
  TovixAppSurfaceFocusActivation focus = TovixAppSurfaceFocusActivation::onInteraction;
  // Earlier bindings win when two match one key event.
  std::vector<TovixAppSurfaceShortcutBinding> shortcuts;

  friend bool operator==(const TovixAppSurfaceKeyboardDeclaration&,
                         const TovixAppSurfaceKeyboardDeclaration&) = default;
};

// Throws platform::DecodingError for a missing "focus", "key" or "action", a
// wrong JSON type or an unknown name.
TovixAppSurfaceKeyboardDeclaration keyboardDeclarationFromJson(const nlohmann::json& json,
                                                               const std::string& codingPath);
// Writes every field, empty arrays included.
nlohmann::json toJson(const TovixAppSurfaceKeyboardDeclaration& declaration);

}  // namespace tovix::apps
