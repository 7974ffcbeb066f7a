#include <gtest/gtest.h>
// After the test headers: X11 defines macros (None) that they use as names.
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

#include "platform/event_flags.h"
#include "platform/x11_key_table.h"

namespace tovix::platform {
namespace {

struct KeyCase {
  std::int64_t keyCode;
  const char* keysymName;
};

// Checked against Xlib's own names, so a mistyped keysym number shows.
TEST(PlatformX11KeyTable, StoredKeyCodesBecomeTheKeysymsOfTheirUsPositions) {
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

TEST(PlatformX11KeyTable, EveryKnownKeyCodeComesBackFromItsKeysym) {
  for (std::int64_t keyCode = -1; keyCode <= 200; ++keyCode) {
    if (std::optional<std::uint32_t> keysym = X11KeyTable::keysym(keyCode)) {
      EXPECT_EQ(X11KeyTable::keyCode(*keysym), keyCode) << keyCode;
    }
  }
}

TEST(PlatformX11KeyTable, UnknownKeysAndTheUpperCaseLetterKeysym) {
  EXPECT_EQ(X11KeyTable::keysym(10), std::nullopt);
  EXPECT_EQ(X11KeyTable::keysym(-1), std::nullopt);
  EXPECT_EQ(X11KeyTable::keysym(65536), std::nullopt);
  EXPECT_EQ(X11KeyTable::keyCode(0), std::nullopt);
  EXPECT_EQ(X11KeyTable::keyCode(static_cast<std::uint32_t>(XStringToKeysym("eacute"))), std::nullopt);
  // A key press with Shift held reports the upper-case keysym.
  EXPECT_EQ(X11KeyTable::keyCode(static_cast<std::uint32_t>(XStringToKeysym("M"))), 46);
}

TEST(PlatformX11KeyTable, ModifiersBecomeCtrlAltShiftAndSuper) {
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

TEST(PlatformX11KeyTable, ModifierKeysHoldTheirModifierBit) {
  struct ModifierKeyCase {
    const char* keysymName;
    std::uint64_t flag;
  };
  const ModifierKeyCase cases[] = {
      {"Shift_L", event_flags::shift},     {"Shift_R", event_flags::shift},   {"Control_L", event_flags::control},
      {"Control_R", event_flags::control}, {"Alt_L", event_flags::option},    {"Alt_R", event_flags::option},
      {"Meta_L", event_flags::option},     {"Meta_R", event_flags::option},   {"Super_L", event_flags::command},
      {"Super_R", event_flags::command},   {"Caps_Lock", 0},                  {"Num_Lock", 0},
      {"Hyper_L", 0},                      {"m", 0},                          {"ISO_Level3_Shift", 0},
  };
  for (const ModifierKeyCase& c : cases) {
    EXPECT_EQ(X11KeyTable::modifierFlag(static_cast<std::uint32_t>(XStringToKeysym(c.keysymName))), c.flag)
        << c.keysymName;
  }
}

}  // namespace
}  // namespace tovix::platform
