#include "app/hotkeys/shortcut_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/tests/shortcut_settings_fixture.h"
#include "app/hotkeys/us_keyboard_layout.h"

namespace tovix::app {
namespace {

using event_flags::command;
using event_flags::control;
using event_flags::option;
using event_flags::shift;

TEST(ShortcutLabelsTest, KeyNamesFollowTheLayoutAndUpperCaseBeyondAscii) {
  FakeKeyboardLayout layout;
  layout.keys = {{41, "m"}, {46, ","}, {33, "é"}, {12, "a"}, {49, "x"}, {7, ""}, {70000, "z"}};
  EXPECT_EQ(keyCodeToString(41, layout), "M");
  EXPECT_EQ(keyCodeToString(46, layout), ",");
  EXPECT_EQ(keyCodeToString(33, layout), "É");
  EXPECT_EQ(keyCodeToString(12, layout), "A");
  EXPECT_EQ(keyCodeToString(49, layout), "Space");  // the fixed names win
  EXPECT_EQ(keyCodeToString(7, layout), "Key7");
  EXPECT_EQ(keyCodeToString(70000, layout), "Key70000");
}

TEST(ShortcutLabelsTest, ModifierNamesInTheirFixedOrder) {
  struct Case {
    std::uint64_t flags;
    std::string label;
  };
  const Case cases[] = {
      {0, ""},
      {control, "Ctrl"},
      {option, "Alt"},
      {shift, "Shift"},
      {command, "Super"},
      {command | control, "Ctrl+Super"},
      {shift | option, "Alt+Shift"},
      {command | shift | option | control, "Ctrl+Alt+Shift+Super"},
      {control | 0x10000 | 0x800000, "Ctrl"},  // Caps Lock and Fn have no name
  };
  for (const Case& c : cases) EXPECT_EQ(modifierLabel(c.flags), c.label) << c.flags;
}

using ShortcutLabelsFromSettingsTest = ShortcutSettingsFixture;

TEST_F(ShortcutLabelsFromSettingsTest, DefaultsLabelTheShortcutsThatWork) {
  layout_.keys = {{46, "m"}, {4, "h"}, {35, "p"}, {37, "l"}};
  EXPECT_EQ(ShortcutLabels::from(settings_), (ShortcutLabels{
                                                 .focusToggleLabel = "Ctrl+Alt+M",
                                                 .hideMascotLabel = "Ctrl+Alt+H",
                                                 .cardFocusLabel = "Ctrl+M",
                                                 .confirmLabel = "Ctrl+Enter",
                                                 .dismissLabel = "Ctrl+Esc",
                                                 .expandLabel = "Ctrl+P",
                                                 .collapseLabel = "Ctrl+L",
                                                 .digitModifierPrefix = "Ctrl+",
                                                 .doubleTapModifierLabel = "Alt",
                                             }));
}

TEST_F(ShortcutLabelsFromSettingsTest, OnAzertyTheMKeyStillReadsM) {
  layout_.keys = {{46, ","}, {41, "m"}};
  ShortcutLabels labels = ShortcutLabels::from(settings_);
  EXPECT_EQ(settings_.focusToggle().keyCode, 41);
  EXPECT_EQ(labels.focusToggleLabel, "Ctrl+Alt+M");
  EXPECT_EQ(labels.cardFocusLabel, "Ctrl+M");
}

TEST_F(ShortcutLabelsFromSettingsTest, StoredSettingsChangeTheirLabels) {
  layout_.keys = {{0, "a"}, {46, "m"}, {5, "g"}};
  defaults_.set("confirm_keyCode", std::int64_t{0});
  defaults_.set("digit_modifiers", std::int64_t{0});
  defaults_.set("double_tap_modifiers", static_cast<std::int64_t>(command | shift));
  defaults_.set("dismiss_keyCode", std::int64_t{71});
  settings_.setHideMascotShortcut({5, command});
  ShortcutLabels labels = ShortcutLabels::from(settings_);
  EXPECT_EQ(labels.confirmLabel, "Ctrl+A");
  EXPECT_EQ(labels.digitModifierPrefix, "Ctrl+");
  EXPECT_EQ(labels.doubleTapModifierLabel, "Shift+Super");
  EXPECT_EQ(labels.dismissLabel, "Ctrl+Key71");
  EXPECT_EQ(labels.hideMascotLabel, "Super+G");
}

TEST_F(ShortcutLabelsFromSettingsTest, ALayoutChangeRenamesKeysButKeepsTheDetectedMKey) {
  layout_.keys = {{46, "m"}, {35, "p"}};
  EXPECT_EQ(ShortcutLabels::from(settings_).expandLabel, "Ctrl+P");
  layout_.keys = {{46, ","}, {41, "m"}, {35, "π"}};
  ShortcutLabels labels = ShortcutLabels::from(settings_);
  EXPECT_EQ(labels.expandLabel, "Ctrl+Π");
  EXPECT_EQ(labels.focusToggleLabel, "Ctrl+Alt+,");
}

TEST(UsLayoutShortcutLabelsTest, KeyNames) {
  struct Case {
    std::int64_t keyCode;
    std::string name;
  };
  const Case cases[] = {
      {49, "Space"}, {50, "`"},     {51, "Backspace"}, {53, "Esc"},    {36, "Enter"}, {48, "Tab"},
      {122, "F1"},   {99, "F3"},    {109, "F10"},      {111, "F12"},   {123, "←"},    {124, "→"},
      {125, "↓"},    {126, "↑"},    {0, "A"},          {35, "P"},      {46, "M"},     {41, ";"},
      {29, "0"},     {83, "1"},     {76, "Key76"},     {117, "Key117"}, {10, "Key10"}, {-1, "Key-1"},
      {65536, "Key65536"},
  };
  UsKeyboardLayout layout;
  for (const Case& c : cases) EXPECT_EQ(keyCodeToString(c.keyCode, layout), c.name) << c.keyCode;
}

TEST(UsLayoutShortcutLabelsTest, ShortcutLabelIsModifiersThenKey) {
  UsKeyboardLayout layout;
  EXPECT_EQ(shortcutLabel({46, control | option}, layout), "Ctrl+Alt+M");
  EXPECT_EQ(shortcutLabel({36, command | shift}, layout), "Shift+Super+Enter");
  EXPECT_EQ(shortcutLabel({53, 0}, layout), "Esc");
}

}  // namespace
}  // namespace tovix::app
