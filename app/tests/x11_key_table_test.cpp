#include <gtest/gtest.h>
// After the test headers: X11 defines macros (None) that they use as names.
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/hotkeys/event_flags.h"
#include "app/us_keyboard_layout.h"
#include "app/x11_key_table.h"

namespace tovix::app {
namespace {

struct KeyCase {
  std::int64_t keyCode;
  const char* keysymName;
};

// Checked against Xlib's own names, so a mistyped keysym number shows.
TEST(X11KeyTableTest, StoredKeyCodesBecomeTheKeysymsOfTheirUsPositions) {
  const KeyCase cases[] = {
      {0, "a"},          {4, "h"},          {12, "q"},        {29, "0"},       {18, "1"},        {25, "9"},
      {35, "p"},         {37, "l"},         {41, "semicolon"}, {46, "m"},      {50, "grave"},    {24, "equal"},
      {27, "minus"},     {30, "bracketright"}, {42, "backslash"}, {39, "apostrophe"}, {36, "Return"}, {48, "Tab"},
      {49, "space"},     {51, "BackSpace"}, {53, "Escape"},   {117, "Delete"}, {76, "KP_Enter"}, {82, "KP_0"},
      {92, "KP_9"},      {67, "KP_Multiply"}, {81, "KP_Equal"}, {122, "F1"},   {120, "F2"},      {99, "F3"},
      {118, "F4"},       {96, "F5"},        {103, "F11"},     {111, "F12"},    {64, "F17"},      {115, "Home"},
      {119, "End"},      {116, "Prior"},    {121, "Next"},    {114, "Insert"}, {123, "Left"},    {124, "Right"},
      {125, "Down"},     {126, "Up"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keysymName);
    std::uint32_t expected = static_cast<std::uint32_t>(XStringToKeysym(c.keysymName));
    ASSERT_NE(expected, 0U);
    EXPECT_EQ(X11KeyTable::keysym(c.keyCode), expected);
    EXPECT_EQ(X11KeyTable::keyCode(expected), c.keyCode);
  }
}

TEST(X11KeyTableTest, EveryKnownKeyCodeComesBackFromItsKeysym) {
  for (std::int64_t keyCode = -1; keyCode <= 200; ++keyCode) {
    if (std::optional<std::uint32_t> keysym = X11KeyTable::keysym(keyCode)) {
      EXPECT_EQ(X11KeyTable::keyCode(*keysym), keyCode) << keyCode;
    }
  }
}

TEST(X11KeyTableTest, UnknownKeysAndTheUpperCaseLetterKeysym) {
  EXPECT_EQ(X11KeyTable::keysym(10), std::nullopt);
  EXPECT_EQ(X11KeyTable::keysym(-1), std::nullopt);
  EXPECT_EQ(X11KeyTable::keysym(65536), std::nullopt);
  EXPECT_EQ(X11KeyTable::keyCode(0), std::nullopt);
  EXPECT_EQ(X11KeyTable::keyCode(static_cast<std::uint32_t>(XStringToKeysym("eacute"))), std::nullopt);
  // A key press with Shift held reports the upper-case keysym.
  EXPECT_EQ(X11KeyTable::keyCode(static_cast<std::uint32_t>(XStringToKeysym("M"))), 46);
}

TEST(X11KeyTableTest, ModifiersBecomeCtrlAltShiftAndSuper) {
  struct ModifierCase {
    std::uint64_t flags;
    unsigned int x11State;
  };
  const ModifierCase cases[] = {
      {0, 0},
      {event_flags::control, ControlMask},
      {event_flags::option, Mod1Mask},
      {event_flags::shift, ShiftMask},
      {event_flags::command, Mod4Mask},
      {event_flags::control | event_flags::option, ControlMask | Mod1Mask},
      {event_flags::modifiers, ControlMask | Mod1Mask | ShiftMask | Mod4Mask},
  };
  for (const ModifierCase& c : cases) {
    EXPECT_EQ(X11KeyTable::x11Modifiers(c.flags), c.x11State) << c.flags;
    EXPECT_EQ(X11KeyTable::eventFlags(c.x11State), c.flags) << c.x11State;
  }
  // Caps Lock and Fn in a stored mask, Num Lock and Caps Lock in an X11 state
  // take no part.
  EXPECT_EQ(X11KeyTable::x11Modifiers(event_flags::control | 0x10000 | 0x800000), ControlMask);
  EXPECT_EQ(X11KeyTable::eventFlags(ControlMask | LockMask | Mod2Mask | Button1Mask), event_flags::control);
}

TEST(UsKeyboardLayoutTest, KeysTypeTheCharacterOfTheirKeysym) {
  struct TextCase {
    std::int64_t keyCode;
    std::optional<std::string> text;
  };
  const TextCase cases[] = {
      {0, "a"},  {46, "m"}, {29, "0"},         {41, ";"},          {50, "`"},          {49, " "},
      {83, "1"}, {67, "*"}, {65, "."},         {36, std::nullopt}, {76, std::nullopt}, {117, std::nullopt},
      {122, std::nullopt},  {10, std::nullopt}, {-5, std::nullopt},
  };
  UsKeyboardLayout layout;
  for (const TextCase& c : cases) EXPECT_EQ(layout.typedText(c.keyCode), c.text) << c.keyCode;
}

}  // namespace
}  // namespace tovix::app
