#include "app/hotkeys/global_hotkey_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/mac_key_code.h"
#include "app/hotkeys/tests/fake_keyboard_layout.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_keyboard_tap.h"
#include "platform/testing/fake_pointer_intent_source.h"
#include "platform/testing/temp_folder.h"

namespace tovix::app {
namespace {

using apps::TovixSurfaceCommandRoute;
using apps::TovixSurfaceShortcutPolicy;
using apps::TovixSurfaceShortcutScope;
using event_flags::command;
using event_flags::control;
using event_flags::option;
using event_flags::shift;
using platform::KeyChord;
using platform::TapVerdict;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr std::uint64_t kControlAlt = control | option;
constexpr std::int64_t kA = 0;
constexpr std::int64_t kKeyOne = 18;
// The stored defaults: focus toggle Ctrl+Alt+M, hide mascot Ctrl+Alt+H,
// digits with Ctrl, double tap of Alt.
constexpr KeyChord kFocusToggle{mac_key_code::m, kControlAlt};
constexpr KeyChord kHideMascot{mac_key_code::h, kControlAlt};
constexpr KeyChord kCtrl1{kKeyOne, control};

TovixSurfaceCommandRoute route(std::string surfaceID, TovixSurfaceShortcutScope scope,
                               TovixSurfaceShortcutPolicy policy) {
  TovixSurfaceCommandRoute route;
  route.surfaceID = std::move(surfaceID);
  route.shortcutScope = scope;
  route.shortcutPolicy = policy;
  return route;
}

// A request card: digits pick an option, Return confirms.
const TovixSurfaceShortcutPolicy kCardKeys =
    TovixSurfaceShortcutPolicy::cardShortcuts | TovixSurfaceShortcutPolicy::select |
    TovixSurfaceShortcutPolicy::returnKey | TovixSurfaceShortcutPolicy::confirm;
// The same card ignoring keys for a moment after it appears.
const TovixSurfaceShortcutPolicy kCardPolicy = kCardKeys | TovixSurfaceShortcutPolicy::appearanceGuard;
// A modal surface navigated with Tab and the arrows.
const TovixSurfaceShortcutPolicy kModalPolicy = TovixSurfaceShortcutPolicy::navigationKeys |
                                                TovixSurfaceShortcutPolicy::next | TovixSurfaceShortcutPolicy::previous;

class FakeDashboard final : public DashboardWindowControl {
 public:
  bool isDashboardVisible() const override { return visible; }
  void closeDashboard() override { visible = false; }
  void showDashboard() override { visible = true; }
  bool visible = false;
};

std::string describe(apps::TovixSurfaceCommand surfaceCommand) {
  using Case = apps::TovixSurfaceCommand::Case;
  switch (surfaceCommand.value()) {
    case Case::select:
      return "select " + std::to_string(surfaceCommand.index());
    case Case::next:
      return "next";
    case Case::previous:
      return "previous";
    case Case::confirm:
      return "confirm";
    default:
      return "other command";
  }
}

class GlobalHotkeyManagerTest : public testing::Test {
 protected:
  GlobalHotkeyManagerTest() {
    layout_.keys = {{mac_key_code::m, "m"}, {mac_key_code::h, "h"}, {kA, "a"}};
    makeManager();
    loop_.advance(10);  // tick times start well after 0
  }

  void makeManager() {
    manager_ = std::make_unique<GlobalHotkeyManager>(loop_, loop_.clock(), defaults_, layout_, tap_, pointer_);
    manager_->onToggleFocus = [this] { actions_.push_back("toggle focus"); };
    manager_->onToggleHideMascot = [this] { actions_.push_back("hide mascot"); };
    manager_->onAppMenuOpen = [this] { actions_.push_back("app menu"); };
    manager_->onSurfaceCommand = [this](apps::TovixSurfaceCommand c) { actions_.push_back(describe(c)); };
    manager_->onExternalSurfaceKeyboardIntent = [this] { actions_.push_back("keyboard intent"); };
    manager_->onSurfacePointerIntent = [this](platform::ScreenLocation at) {
      actions_.push_back("pointer " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    };
    manager_->setDashboardWindowControl(&dashboard_);
  }

  // Presses a key and returns the verdict once the posted actions ran.
  std::optional<TapVerdict> press(KeyChord chord) {
    std::optional<TapVerdict> verdict = tap_.press(chord.keyCode, chord.modifiers);
    loop_.runPending();
    return verdict;
  }

  void setModifiers(std::uint64_t modifiers) {
    tap_.setModifiers(modifiers);
    loop_.runPending();
  }

  // Alt down and up with nothing else.
  void tapAlt() {
    setModifiers(option);
    setModifiers(0);
  }

  std::vector<std::string> takeActions() { return std::exchange(actions_, {}); }

  platform::ManualLoop loop_;
  platform::testing::TempFolder folder_;
  platform::Defaults defaults_{folder_.path() / "app.json", loop_.clock()};
  FakeKeyboardLayout layout_;
  platform::testing::FakeKeyboardTap tap_;
  platform::testing::FakePointerIntentSource pointer_;
  platform::testing::CapturedLog log_;
  FakeDashboard dashboard_;
  std::vector<std::string> actions_;
  std::unique_ptr<GlobalHotkeyManager> manager_;
};

TEST_F(GlobalHotkeyManagerTest, DoubleTapNeedsTwoSolitaryReleasesUnderFourTenthsOfASecondApart) {
  struct Case {
    const char* name;
    std::vector<double> gapsBetweenReleases;
    int appMenuOpens;
  };
  const Case cases[] = {
      {"0.3 s apart", {0.3}, 1},
      {"0.45 s apart", {0.45}, 0},
      {"0.45 s, then a third release 0.2 s later", {0.45, 0.2}, 1},
      {"a third release within 0.4 s starts a new pair", {0.3, 0.3}, 1},
      {"0.39 s apart", {0.39}, 1},
  };
  manager_->start();
  for (const Case& c : cases) {
    loop_.advance(1);
    tapAlt();
    for (double gap : c.gapsBetweenReleases) {
      loop_.advance(gap);
      tapAlt();
    }
    EXPECT_EQ(std::count(actions_.begin(), actions_.end(), "app menu"), c.appMenuOpens) << c.name;
    actions_.clear();
  }
}

TEST_F(GlobalHotkeyManagerTest, ShiftOrATypedKeyWhileAltIsDownSpoilsThatPress) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"Shift", [this] { setModifiers(option | shift); setModifiers(option); }},
      {"a typed letter", [this] { press({kA, option}); }},
  };
  manager_->start();
  for (const Case& c : cases) {
    loop_.advance(1);
    tapAlt();
    loop_.advance(0.1);
    setModifiers(option);
    c.spoil();
    setModifiers(0);  // this release resets the pair
    loop_.advance(0.1);
    tapAlt();
    EXPECT_THAT(takeActions(), IsEmpty()) << c.name;
    loop_.advance(0.1);
    tapAlt();
    EXPECT_THAT(takeActions(), ElementsAre("app menu")) << c.name;
  }
}

TEST_F(GlobalHotkeyManagerTest, DoubleTapConfirmsUnderARouteThatTakesIt) {
  manager_->start();
  manager_->setSurfaceCommandRoute(
      route("app-menu", TovixSurfaceShortcutScope::modal, kModalPolicy | TovixSurfaceShortcutPolicy::doubleTapConfirm));
  tapAlt();
  loop_.advance(0.2);
  tapAlt();
  EXPECT_THAT(takeActions(), ElementsAre("confirm"));
}

TEST_F(GlobalHotkeyManagerTest, HeldModifiersAreObservedAndReleasingTheDigitModifierClearsTheSelection) {
  manager_->start();
  manager_->setSelectedButtonIndex(2);
  int changes = 0;
  platform::ScopedConnection connection = manager_->changed().connect([&] { ++changes; });

  setModifiers(control);
  EXPECT_TRUE(manager_->isCmdHeld());
  EXPECT_TRUE(manager_->isCardFocusModHeld());
  EXPECT_EQ(manager_->selectedButtonIndex(), 2);
  EXPECT_EQ(changes, 2);

  setModifiers(control | shift);  // nothing observable changes
  EXPECT_EQ(changes, 2);

  setModifiers(0);
  EXPECT_FALSE(manager_->isCmdHeld());
  EXPECT_FALSE(manager_->isCardFocusModHeld());
  EXPECT_EQ(manager_->selectedButtonIndex(), std::nullopt);
}

TEST_F(GlobalHotkeyManagerTest, KeyPressesUnderEachKindOfRoute) {
  struct Case {
    const char* name;
    std::optional<TovixSurfaceCommandRoute> route;
    KeyChord chord;
    TapVerdict verdict;
    std::vector<std::string> actions;
  };
  const TovixSurfaceCommandRoute modal = route("switcher", TovixSurfaceShortcutScope::modal, kModalPolicy);
  const TovixSurfaceCommandRoute attention =
      route("card", TovixSurfaceShortcutScope::attention, kCardKeys);
  const Case cases[] = {
      {"no route: focus toggle", std::nullopt, kFocusToggle, TapVerdict::swallow, {"toggle focus"}},
      {"no route: hide mascot", std::nullopt, kHideMascot, TapVerdict::swallow, {"hide mascot"}},
      {"no route: Ctrl+1", std::nullopt, kCtrl1, TapVerdict::pass, {}},
      {"modal: focus toggle", modal, kFocusToggle, TapVerdict::swallow, {"toggle focus"}},
      {"modal: hide mascot", modal, kHideMascot, TapVerdict::swallow, {"hide mascot"}},
      {"modal: Tab", modal, {mac_key_code::tab, 0}, TapVerdict::swallow, {"next"}},
      {"modal: Shift+Tab", modal, {mac_key_code::tab, shift}, TapVerdict::swallow, {"previous"}},
      {"modal: a letter", modal, {kA, 0}, TapVerdict::pass, {}},
      {"attention: Ctrl+1", attention, kCtrl1, TapVerdict::swallow, {"select 0"}},
      {"attention: Return", attention, {mac_key_code::return_, 0}, TapVerdict::swallow, {"confirm"}},
      {"attention: a letter", attention, {kA, 0}, TapVerdict::pass, {"keyboard intent"}},
  };
  manager_->start();
  for (const Case& c : cases) {
    manager_->setSurfaceCommandRoute(c.route);
    EXPECT_EQ(press(c.chord), c.verdict) << c.name;
    EXPECT_EQ(takeActions(), c.actions) << c.name;
  }
}

TEST_F(GlobalHotkeyManagerTest, WhileTheShortcutRecorderIsOpenEveryKeyPasses) {
  manager_->start();
  manager_->setSurfaceCommandRoute(route("switcher", TovixSurfaceShortcutScope::modal, kModalPolicy));
  manager_->shared().isRecording = true;
  for (KeyChord chord : {kFocusToggle, kHideMascot, KeyChord{mac_key_code::tab, 0}}) {
    EXPECT_EQ(press(chord), TapVerdict::pass) << chord.keyCode;
  }
  EXPECT_THAT(takeActions(), IsEmpty());
}

TEST_F(GlobalHotkeyManagerTest, AGuardedCardIgnoresKeysForSixTenthsOfASecondAfterItsSurfaceChanges) {
  manager_->start();
  manager_->setSurfaceCommandRoute(route("card-1", TovixSurfaceShortcutScope::visible, kCardPolicy));
  loop_.advance(0.55);
  EXPECT_EQ(press(kCtrl1), TapVerdict::pass);
  EXPECT_THAT(takeActions(), IsEmpty());

  loop_.advance(0.1);
  EXPECT_EQ(press(kCtrl1), TapVerdict::swallow);
  EXPECT_THAT(takeActions(), ElementsAre("select 0"));

  // An update for the same surface keeps the time it appeared.
  manager_->setSurfaceCommandRoute(route("card-1", TovixSurfaceShortcutScope::visible, kCardPolicy));
  EXPECT_EQ(press(kCtrl1), TapVerdict::swallow);

  manager_->setSurfaceCommandRoute(route("card-2", TovixSurfaceShortcutScope::visible, kCardPolicy));
  EXPECT_EQ(press(kCtrl1), TapVerdict::pass);
  EXPECT_EQ(press(kFocusToggle), TapVerdict::swallow);
}

TEST_F(GlobalHotkeyManagerTest, AnOverlayPanelWithItsOwnKeyHandlingGetsTheKeys) {
  struct Case {
    const char* name;
    TovixSurfaceShortcutScope scope;
    std::optional<std::string> keyPanelSurface;
    TapVerdict tab;
  };
  const Case cases[] = {
      {"the key panel serves the active surface", TovixSurfaceShortcutScope::visible, "switcher", TapVerdict::pass},
      {"modal, and the key panel serves it", TovixSurfaceShortcutScope::modal, "switcher", TapVerdict::pass},
      {"another surface's panel is key", TovixSurfaceShortcutScope::visible, "other", TapVerdict::pass},
      {"modal, another surface's panel is key", TovixSurfaceShortcutScope::modal, "other", TapVerdict::swallow},
      {"the key panel has no key handling", TovixSurfaceShortcutScope::visible, std::nullopt, TapVerdict::swallow},
  };
  manager_->start();
  for (const Case& c : cases) {
    manager_->setSurfaceCommandRoute(route("switcher", c.scope, kModalPolicy));
    manager_->overlayPanelBecameKey(7, c.keyPanelSurface);
    EXPECT_EQ(press({mac_key_code::tab, 0}), c.tab) << c.name;
    EXPECT_EQ(press(kFocusToggle), TapVerdict::swallow) << c.name;

    manager_->overlayPanelResignedKey(8);  // another window: nothing changes
    EXPECT_EQ(press({mac_key_code::tab, 0}), c.tab) << c.name;
    manager_->overlayPanelResignedKey(7);
    EXPECT_EQ(press({mac_key_code::tab, 0}), TapVerdict::swallow) << c.name;
  }
}

TEST_F(GlobalHotkeyManagerTest, TheGrabsAreTheGlobalShortcutsAndWhatTheRouteMaps) {
  manager_->start();
  EXPECT_THAT(tap_.grabs, UnorderedElementsAre(kFocusToggle, kHideMascot));

  manager_->setSurfaceCommandRoute(
      route("card", TovixSurfaceShortcutScope::visible, TovixSurfaceShortcutPolicy::returnKey |
                                                            TovixSurfaceShortcutPolicy::confirm));
  EXPECT_THAT(tap_.grabs, UnorderedElementsAre(kFocusToggle, kHideMascot, KeyChord{mac_key_code::return_, 0},
                                               KeyChord{mac_key_code::keypadEnter, 0}));

  manager_->setSurfaceCommandRoute(std::nullopt);
  EXPECT_THAT(tap_.grabs, UnorderedElementsAre(kFocusToggle, kHideMascot));

  manager_->setShortcut(kA, command);
  EXPECT_THAT(tap_.grabs, UnorderedElementsAre(KeyChord{kA, command}, kHideMascot));
  EXPECT_EQ(press({kA, command}), TapVerdict::swallow);
  EXPECT_EQ(press(kFocusToggle), TapVerdict::pass);

  // The settings page writes the shared state, then refreshes.
  manager_->shared().hideKeyCode = mac_key_code::p;
  manager_->refreshLabels();
  EXPECT_THAT(tap_.grabs, UnorderedElementsAre(KeyChord{kA, command}, KeyChord{mac_key_code::p, kControlAlt}));
}

TEST_F(GlobalHotkeyManagerTest, StartInstallsOneTapAndARestartReloadsTheSettings) {
  manager_->start();
  manager_->start();
  EXPECT_EQ(tap_.installs, 1);
  EXPECT_TRUE(manager_->isActive());
  EXPECT_EQ(manager_->labels().focusToggleLabel, "Ctrl+Alt+M");
  EXPECT_TRUE(log_.contains("[tovix-desktop] Global hotkey manager started (shortcut: Ctrl+Alt+M)"));

  manager_->stop();
  EXPECT_FALSE(manager_->isActive());
  EXPECT_FALSE(tap_.isInstalled());
  EXPECT_TRUE(log_.contains("[tovix-desktop] Global hotkey manager stopped"));

  defaults_.set(ShortcutSettings::kHotkeyKeyCode, kA);
  defaults_.set(ShortcutSettings::kHotkeyModifiers, static_cast<std::int64_t>(command | shift));
  manager_->start();
  EXPECT_EQ(tap_.installs, 2);
  EXPECT_EQ(manager_->labels().focusToggleLabel, "Shift+Super+A");
  EXPECT_EQ(press({kA, command | shift}), TapVerdict::swallow);
  EXPECT_THAT(takeActions(), ElementsAre("toggle focus"));
}

TEST_F(GlobalHotkeyManagerTest, AFailedInstallIsRetriedEverySecondThreeTimesThenGivenUp) {
  tap_.failInstalls = true;
  manager_->start();
  EXPECT_EQ(tap_.installs, 1);
  for (int retry = 1; retry <= 3; ++retry) {
    loop_.advance(1);
    EXPECT_EQ(tap_.installs, 1 + retry);
  }
  loop_.advance(10);
  EXPECT_EQ(tap_.installs, 4);
  EXPECT_FALSE(manager_->isActive());
  EXPECT_TRUE(log_.contains("[tovix-desktop] Keyboard tap failed — retry=0/3"));
  EXPECT_TRUE(log_.contains("[tovix-desktop] Keyboard tap failed — retry=3/3"));
  EXPECT_TRUE(log_.contains(
      "[tovix-desktop] Keyboard tap failed after 3 retries — are key grabs available on this display?"));

  // Asking again starts afresh a second later.
  tap_.failInstalls = false;
  manager_->requestAccessibilityPermission();
  EXPECT_EQ(manager_->tapRetryCount(), 0);
  loop_.advance(1);
  EXPECT_TRUE(manager_->isActive());
  EXPECT_EQ(tap_.installs, 5);
}

TEST_F(GlobalHotkeyManagerTest, StopCancelsAPendingRetry) {
  tap_.failInstalls = true;
  manager_->start();
  manager_->stop();
  tap_.failInstalls = false;
  loop_.advance(5);
  EXPECT_EQ(tap_.installs, 1);
  EXPECT_FALSE(manager_->isActive());
}

TEST_F(GlobalHotkeyManagerTest, TheHealthCheckReenablesOrReinstallsATapThatStopped) {
  manager_->start();
  tap_.disable();
  loop_.advance(5);
  EXPECT_TRUE(tap_.isEnabled());
  EXPECT_EQ(tap_.installs, 1);
  EXPECT_TRUE(log_.contains("[tovix-desktop] Keyboard tap was disabled - re-enabling"));
  EXPECT_FALSE(log_.contains("[tovix-desktop] Re-enable failed - reinstalling tap"));

  manager_->setSurfaceCommandRoute(route("switcher", TovixSurfaceShortcutScope::modal, kModalPolicy));
  tap_.disable();
  tap_.refuseEnable = true;
  loop_.advance(5);
  EXPECT_TRUE(log_.contains("[tovix-desktop] Re-enable failed - reinstalling tap"));
  EXPECT_EQ(tap_.removes, 1);
  EXPECT_EQ(tap_.installs, 2);
  EXPECT_TRUE(manager_->isActive());
  EXPECT_TRUE(tap_.isGrabbed({mac_key_code::tab, 0}));  // the new tap holds the route's keys again
}

TEST_F(GlobalHotkeyManagerTest, PrimaryAndSecondaryPressesReportThePointerWhileStarted) {
  pointer_.press({1, 2});
  manager_->start();
  pointer_.press({3, 4}, 1);
  pointer_.press({5, 6}, 2);
  pointer_.press({7, 8}, 3);
  loop_.runPending();
  manager_->stop();
  pointer_.press({9, 9});
  loop_.runPending();
  EXPECT_THAT(takeActions(), ElementsAre("pointer 3,4", "pointer 7,8"));
}

TEST_F(GlobalHotkeyManagerTest, ToggleFocusShowsOrClosesTheDashboard) {
  manager_->toggleFocus();
  EXPECT_TRUE(dashboard_.visible);
  manager_->toggleFocus();
  EXPECT_FALSE(dashboard_.visible);
}

TEST_F(GlobalHotkeyManagerTest, ActionsPostedBeforeTheManagerIsGoneDoNothing) {
  manager_->start();
  EXPECT_EQ(tap_.press(kFocusToggle.keyCode, kFocusToggle.modifiers), TapVerdict::swallow);
  manager_.reset();
  EXPECT_FALSE(tap_.isInstalled());
  loop_.runPending();
  EXPECT_THAT(actions_, IsEmpty());
}

}  // namespace
}  // namespace tovix::app
