#include "app/hotkeys/shortcut_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/tests/shortcut_settings_fixture.h"

namespace tovix::app {
namespace {

constexpr std::uint64_t kControl = event_flags::control;
constexpr std::uint64_t kControlOption = event_flags::control | event_flags::option;

using ShortcutSettingsTest = ShortcutSettingsFixture;

TEST_F(ShortcutSettingsTest, NothingStoredGivesTheDefaults) {
  EXPECT_EQ(settings_.focusToggle(), (Shortcut{46, kControlOption}));
  EXPECT_EQ(settings_.hideMascot(), (Shortcut{4, kControlOption}));
  EXPECT_EQ(settings_.cardFocus(), (Shortcut{46, kControl}));
  EXPECT_EQ(settings_.confirm(), (Shortcut{36, kControl}));
  EXPECT_EQ(settings_.dismiss(), (Shortcut{53, kControl}));
  EXPECT_EQ(settings_.expand(), (Shortcut{35, kControl}));
  EXPECT_EQ(settings_.collapse(), (Shortcut{37, kControl}));
  EXPECT_EQ(settings_.digitModifiers(), kControl);
  EXPECT_EQ(settings_.doubleTapModifiers(), event_flags::option);
  EXPECT_TRUE(settings_.cardShortcutsEnabled());
}

TEST_F(ShortcutSettingsTest, StoredValuesAndTheFallbackForUnusableOnes) {
  struct Case {
    const char* key;
    platform::DefaultsValue stored;
    Shortcut expected;
  };
  // Each case stores one key of the confirm shortcut alone.
  const Case cases[] = {
      {"confirm_keyCode", std::int64_t{0}, {0, kControl}},  // the A key is a key
      {"confirm_keyCode", std::int64_t{-3}, {-3, kControl}},
      {"confirm_keyCode", std::int64_t{71}, {71, kControl}},
      {"confirm_modifiers", std::int64_t{0}, {36, kControl}},
      {"confirm_modifiers", std::int64_t{-1}, {36, kControl}},
      {"confirm_modifiers", std::string("shift"), {36, kControl}},
      {"confirm_modifiers", static_cast<std::int64_t>(event_flags::command), {36, event_flags::command}},
      {"confirm_modifiers", std::int64_t{1}, {36, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    defaults_.set(c.key, c.stored);
    EXPECT_EQ(settings_.confirm(), c.expected);
    defaults_.remove(c.key);
  }
}

TEST_F(ShortcutSettingsTest, ModifierOnlySettingsFallBackBelowOne) {
  for (std::int64_t stored : {std::int64_t{0}, std::int64_t{-262144}}) {
    defaults_.set("digit_modifiers", stored);
    defaults_.set("double_tap_modifiers", stored);
    EXPECT_EQ(settings_.digitModifiers(), kControl);
    EXPECT_EQ(settings_.doubleTapModifiers(), event_flags::option);
  }
  defaults_.set("digit_modifiers", static_cast<std::int64_t>(event_flags::command));
  EXPECT_EQ(settings_.digitModifiers(), event_flags::command);
}

TEST_F(ShortcutSettingsTest, CardShortcutsSwitchReadsAnyStoredValueAsABool) {
  defaults_.set("card_shortcuts_enabled", false);
  EXPECT_FALSE(settings_.cardShortcutsEnabled());
  defaults_.set("card_shortcuts_enabled", std::int64_t{0});
  EXPECT_FALSE(settings_.cardShortcutsEnabled());
  defaults_.set("card_shortcuts_enabled", true);
  EXPECT_TRUE(settings_.cardShortcutsEnabled());
}

TEST_F(ShortcutSettingsTest, TheMKeyIsFoundOnTheLayout) {
  struct Case {
    std::map<std::int64_t, std::string> keys;
    std::int64_t expected;
  };
  const Case cases[] = {
      {{{46, "m"}, {41, "ñ"}}, 46},             // US and most Latin layouts
      {{{46, ","}, {41, "m"}}, 41},             // AZERTY
      {{{46, "x"}, {41, "y"}, {40, "M"}}, 40},  // compared in lower case
      {{{46, "x"}, {41, "y"}, {40, "z"}, {38, "m"}}, 38},
      {{{46, "x"}, {41, "y"}, {40, "z"}, {38, "w"}}, 46},  // none types m
      {{{46, "mm"}, {41, "m"}}, 41},
      {{}, 46},  // no layout data
  };
  for (const Case& c : cases) {
    FakeKeyboardLayout layout;
    layout.keys = c.keys;
    EXPECT_EQ(detectKeyCodeForM(layout), c.expected);
  }
}

TEST_F(ShortcutSettingsTest, TheDetectedMKeyIsTheDefaultAndStaysAsFirstFound) {
  layout_.keys = {{46, ","}, {41, "m"}};
  EXPECT_EQ(settings_.focusToggle(), (Shortcut{41, kControlOption}));
  layout_.keys = {{46, "m"}};
  EXPECT_EQ(settings_.cardFocus(), (Shortcut{41, kControl}));
  EXPECT_EQ(settings_.detectedKeyCodeForM(), 41);
}

TEST_F(ShortcutSettingsTest, SettersStoreKeyCodeAndModifiers) {
  settings_.setShortcut({0, event_flags::command | event_flags::shift});
  settings_.setHideMascotShortcut({5, event_flags::option});
  EXPECT_EQ(defaults_.integer("hotkey_keyCode"), 0);
  EXPECT_EQ(defaults_.integer("hotkey_modifiers"), 0x120000);
  EXPECT_EQ(defaults_.integer("hide_mascot_keyCode"), 5);
  EXPECT_EQ(defaults_.integer("hide_mascot_modifiers"), 0x80000);
  EXPECT_EQ(settings_.focusToggle(), (Shortcut{0, event_flags::command | event_flags::shift}));
  EXPECT_EQ(settings_.hideMascot(), (Shortcut{5, event_flags::option}));
  EXPECT_EQ(settings_.confirm(), (Shortcut{36, kControl}));
}

TEST_F(ShortcutSettingsTest, SurfaceConfigurationReadsTheCardSettings) {
  EXPECT_EQ(settings_.surfaceShortcutConfiguration(), (TovixSurfaceShortcutConfiguration{
                                                          .cardShortcutsEnabled = true,
                                                          .reverseModifierRaw = event_flags::shift,
                                                          .digitModifierRaw = kControl,
                                                          .cardFocusKeyCode = 46,
                                                          .cardFocusModifiersRaw = kControl,
                                                          .confirmKeyCode = 36,
                                                          .confirmModifiersRaw = kControl,
                                                          .dismissKeyCode = 53,
                                                          .dismissModifiersRaw = kControl,
                                                          .expandKeyCode = 35,
                                                          .expandModifiersRaw = kControl,
                                                          .collapseKeyCode = 37,
                                                          .collapseModifiersRaw = kControl,
                                                      }));
  defaults_.set("card_shortcuts_enabled", false);
  defaults_.set("digit_modifiers", static_cast<std::int64_t>(kControlOption));
  defaults_.set("card_focus_keyCode", std::int64_t{3});
  defaults_.set("card_focus_modifiers", static_cast<std::int64_t>(event_flags::command));
  defaults_.set("confirm_keyCode", std::int64_t{49});
  defaults_.set("dismiss_modifiers", static_cast<std::int64_t>(event_flags::option));
  defaults_.set("expand_keyCode", std::int64_t{31});
  defaults_.set("collapse_modifiers", static_cast<std::int64_t>(event_flags::shift));
  TovixSurfaceShortcutConfiguration configuration = settings_.surfaceShortcutConfiguration();
  EXPECT_FALSE(configuration.cardShortcutsEnabled);
  EXPECT_EQ(configuration.digitModifierRaw, kControlOption);
  EXPECT_EQ(configuration.cardFocusKeyCode, 3);
  EXPECT_EQ(configuration.cardFocusModifiersRaw, event_flags::command);
  EXPECT_EQ(configuration.confirmKeyCode, 49);
  EXPECT_EQ(configuration.dismissModifiersRaw, event_flags::option);
  EXPECT_EQ(configuration.expandKeyCode, 31);
  EXPECT_EQ(configuration.collapseModifiersRaw, event_flags::shift);
  // Settings of the global shortcuts are no part of it.
  settings_.setShortcut({7, event_flags::command});
  EXPECT_EQ(settings_.surfaceShortcutConfiguration(), configuration);
}

}  // namespace
}  // namespace tovix::app
