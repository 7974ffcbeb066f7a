#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/shortcut_labels.h"
#include "app/hotkeys/us_keyboard_layout.h"

namespace tovix::app {
namespace {

using event_flags::command;
using event_flags::control;
using event_flags::option;
using event_flags::shift;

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
