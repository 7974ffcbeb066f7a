#include "apps/hosting/tovix_surface_shortcut_resolver.h"

#include <gtest/gtest.h>

#include "apps/hosting/tests/keyboard_snapshot_maker.h"
#include "ui/key_codes.h"

namespace tovix::apps {
namespace {

using Key = TovixAppSurfaceShortcutKey;
using Modifier = TovixAppSurfaceShortcutModifier;

constexpr ui::FirstResponder kTextField{.isTextInput = true};
constexpr ui::FirstResponder kSearchField{.isTextInput = true, .handlesCancel = true};
constexpr ui::FirstResponder kComposing{.isTextInput = true, .hasMarkedText = true};
constexpr ui::FirstResponder kButton{};

TEST(TovixSurfaceShortcutResolver, MapsKeyCodesAndModifierFlags) {
  struct Case {
    int keyCode;
    unsigned long flags;
    std::optional<Key> key;
    std::set<Modifier> modifiers;
  };
  const Case cases[] = {
      {23, 0, Key::five, {}},
      {87, 0x200000 /* numeric pad */, Key::five, {}},
      {29, 0, Key::zero, {}},
      {92, 0, Key::nine, {}},
      {ui::key::keypadEnter, 0, Key::keypadEnter, {}},
      {ui::key::returnKey, ui::key::command | ui::key::shift | 0x10000 /* caps lock */, Key::return_,
       {Modifier::command, Modifier::shift}},
      {ui::key::left, ui::key::option | ui::key::control, Key::arrowLeft, {Modifier::option, Modifier::control}},
      {ui::key::escape, 0, std::nullopt, {}},
      {122 /* F1 */, 0, std::nullopt, {}},
      {ui::key::a, 0, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyCode);
    const auto event = TovixSurfaceShortcutResolver::event({.keyCode = c.keyCode, .modifierFlags = c.flags}, kButton);
    ASSERT_EQ(event.has_value(), c.key.has_value());
    if (!event) continue;
    EXPECT_EQ(event->key, *c.key);
    EXPECT_EQ(event->modifiers, c.modifiers);
    EXPECT_FALSE(event->isTextInputResponder);
  }
  const auto inField = TovixSurfaceShortcutResolver::event({.keyCode = ui::key::tab}, kComposing);
  EXPECT_TRUE(inField->isTextInputResponder);
  EXPECT_TRUE(inField->hasMarkedText);
}

TEST(TovixSurfaceShortcutResolver, FindsTheFirstBindingWithTheExactChord) {
  auto snapshot =
      testing::keyboardSnapshot("s", TovixSurfaceShortcutScope::focused, TovixSurfaceKeyboardPolicy::focusable);
  snapshot.hasKeyboardFocus = true;
  snapshot.bindings = {
      {.key = Key::return_, .modifiers = {Modifier::command}, .action = "send"},
      {.key = Key::return_, .modifiers = {Modifier::command, Modifier::command}, .action = "shadowed"},
      {.key = Key::one, .modifiers = {}, .action = "first"},
  };
  struct Case {
    const char* name;
    TovixSurfaceShortcutEvent event;
    std::optional<std::string> action;
  };
  const Case cases[] = {
      {"command+return", {.key = Key::return_, .modifiers = {Modifier::command}}, "send"},
      {"plain return", {.key = Key::return_}, std::nullopt},
      {"command+shift+return", {.key = Key::return_, .modifiers = {Modifier::command, Modifier::shift}}, std::nullopt},
      {"plain 1", {.key = Key::one}, "first"},
      {"shift+1", {.key = Key::one, .modifiers = {Modifier::shift}}, std::nullopt},
      {"text input first responder",
       {.key = Key::return_, .modifiers = {Modifier::command}, .isTextInputResponder = true}, std::nullopt},
      {"composing", {.key = Key::one, .hasMarkedText = true}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TovixSurfaceShortcutResolver::action(c.event, snapshot), c.action);
  }

  const TovixSurfaceShortcutEvent one{.key = Key::one};
  for (const auto& change : std::vector<std::function<void(TovixSurfaceKeyboardSnapshot&)>>{
           [](auto& s) { s.hasKeyboardFocus = false; },
           [](auto& s) { s.isVisible = false; },
           [](auto& s) { s.keyboardPolicy = TovixSurfaceKeyboardPolicy::passive; },
       }) {
    auto unable = snapshot;
    change(unable);
    EXPECT_EQ(TovixSurfaceShortcutResolver::action(one, unable), std::nullopt);
  }
}

TEST(TovixSurfaceShortcutResolver, LeavesTextInputsTheKeysTheyTake) {
  struct Case {
    const char* name;
    std::optional<ui::FirstResponder> responder;
    int keyCode;
    bool deferred;
  };
  const Case cases[] = {
      {"no responder, return", std::nullopt, ui::key::returnKey, false},
      {"button, return", kButton, ui::key::returnKey, false},
      {"text field, letter", kTextField, ui::key::a, true},
      {"text field, return", kTextField, ui::key::returnKey, true},
      {"text field, escape it ignores", kTextField, ui::key::escape, false},
      {"search field, escape it handles", kSearchField, ui::key::escape, true},
      {"composing, escape", kComposing, ui::key::escape, true},
      {"composing, return", kComposing, ui::key::returnKey, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TovixSurfaceShortcutResolver::shouldDeferToTextInput({.keyCode = c.keyCode}, c.responder), c.deferred);
  }
}

}  // namespace
}  // namespace tovix::apps
