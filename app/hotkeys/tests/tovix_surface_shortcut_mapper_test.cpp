#include "app/hotkeys/tovix_surface_shortcut_mapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/hotkeys/event_flags.h"

namespace tovix::app {
namespace {

using apps::TovixSurfaceCommand;
using apps::TovixSurfaceShortcutPolicy;
using event_flags::control;
using event_flags::option;
using event_flags::shift;

constexpr std::int64_t kReturn = 36, kKeypadEnter = 76, kEscape = 53, kTab = 48, kLeft = 123, kRight = 124,
                       kDown = 125, kUp = 126, kM = 46, kP = 35, kL = 37, kDigit1 = 18, kDigit3 = 20, kDigit9 = 25,
                       kDigit0 = 29, kKeypad3 = 85;

// The card settings with nothing stored.
constexpr TovixSurfaceShortcutConfiguration kDefaults{
    .cardShortcutsEnabled = true,
    .reverseModifierRaw = shift,
    .digitModifierRaw = control,
    .cardFocusKeyCode = kM,
    .cardFocusModifiersRaw = control,
    .confirmKeyCode = kReturn,
    .confirmModifiersRaw = control,
    .dismissKeyCode = kEscape,
    .dismissModifiersRaw = control,
    .expandKeyCode = kP,
    .expandModifiersRaw = control,
    .collapseKeyCode = kL,
    .collapseModifiersRaw = control,
};

constexpr TovixSurfaceShortcutConfiguration disabled(TovixSurfaceShortcutConfiguration configuration) {
  configuration.cardShortcutsEnabled = false;
  return configuration;
}

// navigationKeys, next, previous, confirm, exit, returnKey, escapeKey, doubleTapConfirm.
constexpr TovixSurfaceShortcutPolicy kSwitcher{0x0F0F};
// confirm, exit, select, focus, expand, collapse, appearanceGuard, cardShortcuts.
constexpr TovixSurfaceShortcutPolicy kCard{0x30FC};
constexpr TovixSurfaceShortcutPolicy kPreviousOnly =
    TovixSurfaceShortcutPolicy::navigationKeys | TovixSurfaceShortcutPolicy::previous;
constexpr TovixSurfaceShortcutPolicy kNextOnly =
    TovixSurfaceShortcutPolicy::navigationKeys | TovixSurfaceShortcutPolicy::next;

struct Case {
  const char* name;
  std::int64_t keyCode;
  std::uint64_t modifiers;
  TovixSurfaceShortcutPolicy policy;
  TovixSurfaceShortcutConfiguration configuration;
  std::optional<TovixSurfaceCommand> expected;
};

const Case kCases[] = {
    {"empty policy, digit", kDigit1, control, TovixSurfaceShortcutPolicy(), kDefaults, std::nullopt},
    {"empty policy, escape", kEscape, 0, TovixSurfaceShortcutPolicy(), kDefaults, std::nullopt},

    {"right", kRight, 0, kSwitcher, kDefaults, TovixSurfaceCommand::next()},
    {"down", kDown, 0, kSwitcher, kDefaults, TovixSurfaceCommand::next()},
    {"control-right", kRight, control, kSwitcher, kDefaults, TovixSurfaceCommand::next()},
    {"left", kLeft, 0, kSwitcher, kDefaults, TovixSurfaceCommand::previous()},
    {"option-up", kUp, option, kSwitcher, kDefaults, TovixSurfaceCommand::previous()},
    {"tab", kTab, 0, kSwitcher, kDefaults, TovixSurfaceCommand::next()},
    {"shift-tab", kTab, shift, kSwitcher, kDefaults, TovixSurfaceCommand::previous()},
    {"return", kReturn, 0, kSwitcher, kDefaults, TovixSurfaceCommand::confirm()},
    {"keypad enter", kKeypadEnter, 0, kSwitcher, kDefaults, TovixSurfaceCommand::confirm()},
    {"escape", kEscape, 0, kSwitcher, kDefaults, TovixSurfaceCommand::exit()},
    {"control-escape without card shortcuts", kEscape, control, kSwitcher, kDefaults, std::nullopt},
    {"control-return without card shortcuts", kReturn, control, kSwitcher, kDefaults, std::nullopt},
    {"digit without select", kDigit1, control, kSwitcher, kDefaults, std::nullopt},

    {"previous only: tab", kTab, 0, kPreviousOnly, kDefaults, std::nullopt},
    {"previous only: shift-tab", kTab, shift, kPreviousOnly, kDefaults, TovixSurfaceCommand::previous()},
    {"previous only: right", kRight, 0, kPreviousOnly, kDefaults, std::nullopt},
    {"next only: shift-tab", kTab, shift, kNextOnly, kDefaults, std::nullopt},
    {"next only: left", kLeft, 0, kNextOnly, kDefaults, std::nullopt},
    {"arrows without navigation keys", kRight, 0,
     TovixSurfaceShortcutPolicy::next | TovixSurfaceShortcutPolicy::previous, kDefaults, std::nullopt},
    {"return without return key", kReturn, 0, TovixSurfaceShortcutPolicy::confirm, kDefaults, std::nullopt},
    {"return key without confirm", kReturn, 0, TovixSurfaceShortcutPolicy::returnKey, kDefaults, std::nullopt},

    {"control-3", kDigit3, control, kCard, kDefaults, TovixSurfaceCommand::select(2)},
    {"control-1", kDigit1, control, kCard, kDefaults, TovixSurfaceCommand::select(0)},
    {"control-9", kDigit9, control, kCard, kDefaults, TovixSurfaceCommand::select(8)},
    {"control-m", kM, control, kCard, kDefaults, TovixSurfaceCommand::focus()},
    {"control-return", kReturn, control, kCard, kDefaults, TovixSurfaceCommand::confirm()},
    {"control-escape", kEscape, control, kCard, kDefaults, TovixSurfaceCommand::exit()},
    {"control-p", kP, control, kCard, kDefaults, TovixSurfaceCommand::expand()},
    {"control-l", kL, control, kCard, kDefaults, TovixSurfaceCommand::collapse()},
    {"plain return on a card", kReturn, 0, kCard, kDefaults, std::nullopt},
    {"plain escape on a card", kEscape, 0, kCard, kDefaults, std::nullopt},
    {"control-0", kDigit0, control, kCard, kDefaults, std::nullopt},
    {"control-keypad 3", kKeypad3, control, kCard, kDefaults, std::nullopt},
    {"control-shift-3", kDigit3, control | shift, kCard, kDefaults, std::nullopt},
    {"control-option-p", kP, control | option, kCard, kDefaults, std::nullopt},
    {"disabled: control-3", kDigit3, control, kCard, disabled(kDefaults), std::nullopt},
    {"disabled: control-m", kM, control, kCard, disabled(kDefaults), std::nullopt},
    {"disabled: control-return", kReturn, control, kCard, disabled(kDefaults), std::nullopt},
    {"disabled: control-escape", kEscape, control, kCard, disabled(kDefaults), std::nullopt},
    {"disabled: control-p", kP, control, kCard, disabled(kDefaults), std::nullopt},
    {"disabled: control-l", kL, control, kCard, disabled(kDefaults), std::nullopt},
    {"expand not accepted", kP, control, kCard & TovixSurfaceShortcutPolicy(~0x0040U), kDefaults, std::nullopt},
};

TEST(TovixSurfaceShortcutMapperTest, Cases) {
  for (const Case& c : kCases) {
    EXPECT_EQ(TovixSurfaceShortcutMapper::command(c.keyCode, c.modifiers, c.policy, c.configuration), c.expected)
        << c.name;
  }
}

TEST(TovixSurfaceShortcutMapperTest, DigitSelectionWinsOverAShortcutOnADigitKey) {
  TovixSurfaceShortcutConfiguration configuration = kDefaults;
  configuration.expandKeyCode = kDigit3;
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kDigit3, control, kCard, configuration),
            TovixSurfaceCommand::select(2));
  // Without select the same key expands.
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kDigit3, control, kCard & TovixSurfaceShortcutPolicy(~0x0010U),
                                                configuration),
            TovixSurfaceCommand::expand());
}

TEST(TovixSurfaceShortcutMapperTest, CardShortcutsFollowTheConfiguration) {
  TovixSurfaceShortcutConfiguration configuration = kDefaults;
  configuration.digitModifierRaw = control | option;
  configuration.confirmKeyCode = 0;
  configuration.confirmModifiersRaw = event_flags::command;
  configuration.reverseModifierRaw = option;
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kDigit1, control | option, kCard, configuration),
            TovixSurfaceCommand::select(0));
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kDigit1, control, kCard, configuration), std::nullopt);
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(0, event_flags::command, kCard, configuration),
            TovixSurfaceCommand::confirm());
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kReturn, control, kCard, configuration), std::nullopt);
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kTab, option, kSwitcher, configuration),
            TovixSurfaceCommand::previous());
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kTab, shift, kSwitcher, configuration), TovixSurfaceCommand::next());
}

TEST(TovixSurfaceShortcutMapperTest, NavigationFallsThroughToCardShortcuts) {
  // A surface that navigates and takes card shortcuts: an unshifted Tab with
  // no next falls through to a card shortcut bound to Tab.
  TovixSurfaceShortcutConfiguration configuration = kDefaults;
  configuration.dismissKeyCode = kTab;
  configuration.dismissModifiersRaw = control;
  TovixSurfaceShortcutPolicy policy = kPreviousOnly | kCard;
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kTab, control, policy, configuration), TovixSurfaceCommand::exit());
  EXPECT_EQ(TovixSurfaceShortcutMapper::command(kTab, control | shift, policy, configuration),
            TovixSurfaceCommand::previous());
}

}  // namespace
}  // namespace tovix::app
