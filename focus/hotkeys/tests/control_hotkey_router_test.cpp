#include "focus/hotkeys/control_hotkey_router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hotkeys/us_keyboard_layout.h"
#include "control/surface/testing/interaction_surface_fixture.h"
#include "platform/testing/fake_keyboard_tap.h"
#include "platform/testing/fake_pointer_intent_source.h"

namespace tovix::focus {
namespace {

using apps::TovixSurfaceCommand;
using Strings = std::vector<std::string>;
using ::testing::ElementsAre;

// The router over the real interaction, session and focus surfaces and the
// real hotkey manager and switcher store; the overlay records its calls.
class ControlHotkeyRouterTest : public control::testing::InteractionSurfaceFixture {
 protected:
  ControlHotkeyRouterTest() {
    sessions.list = {session("a"), session("b"), session("c")};
    hotkeyRouter->wire();
  }

  static agents::AgentSession session(const std::string& id) { return {.id = id, .terminalPid = 7}; }

  ControlHotkeyRouter::OverlayCallbacks overlayCallbacks() {
    return {.showExpandedRequest = [this] { overlay.push_back("expanded request"); },
            .showExpandedAsk = [this](const platform::Uuid& id) { overlay.push_back("expanded ask " + id.text()); },
            .showSessionSwitcher = [this] { overlay.push_back("show switcher"); },
            .updateSessionSwitcher = [this] { overlay.push_back("update switcher"); },
            .dismissSessionSwitcher = [this] { overlay.push_back("dismiss switcher"); },
            .isExpandedInteractionActive = [this] { return expanded; }};
  }

  // "<surface> <target>" of each jump and the properties of each confirmed
  // switcher choice, once the focus work ran.
  Strings recorded() {
    focusQueue.runPending();
    loop.runPending();
    return std::exchange(tracked, {});
  }

  void openSwitcher() {
    hotkeys.onSessionSwitcherOpen();
    overlay.clear();
  }

  Strings takeOverlay() { return std::exchange(overlay, {}); }

  static std::string confirmed(int count, int index, const std::string& method) {
    return "confirmed " + diagnostics::AnalyticsProperties{{"session_count", count},
                                                           {"selected_index", index},
                                                           {"selection_method", method}}
                              .dump();
  }

  platform::testing::FakeKeyboardTap tap;
  platform::testing::FakePointerIntentSource pointer;
  app::UsKeyboardLayout layout;
  app::GlobalHotkeyManager hotkeys{loop, loop.clock(), *defaults, layout, tap, pointer};
  agents::SessionSwitcherStore switcher{loop};
  ControlSessionSurface sessionSurface{sessions, claudeAccounts};
  bool dashboardVisible = false;
  bool expanded = false;
  Strings overlay;
  Strings tracked;
  Strings origins;
  std::shared_ptr<ControlHotkeyRouter> hotkeyRouter = ControlHotkeyRouter::make(
      {.hotkeyManager = hotkeys,
       .sessionSwitcherStore = switcher,
       .sessionSurface = sessionSurface,
       .interactionSurface = *surface,
       .focusSurface =
           [this] {
             return std::make_optional<control::ControlFocusSurface>(
                 *surface, sessions, router, focusChannel, [this] { dashboardVisible = !dashboardVisible; },
                 [this] { return dashboardVisible; },
                 [this](diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties& p) {
                   tracked.push_back(p["surface"].get<std::string>() + " " + p["target"].get<std::string>());
                 });
           },
       .callbacks = overlayCallbacks(),
       .track =
           [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& p) {
             EXPECT_EQ(event, diagnostics::AnalyticsEvent::sessionSwitcherConfirmed);
             tracked.push_back("confirmed " + p.dump());
           },
       .answerAsShortcutOnMascotCard =
           [this](const std::function<void()>& answer) {
             origins.push_back("shortcut on mascot card");
             answer();
             origins.push_back("restored");
           }});
};

TEST_F(ControlHotkeyRouterTest, SwitcherCommandsMoveConfirmOrCloseTheSwitcher) {
  struct Case {
    std::string name;
    int nextsBefore;
    TovixSurfaceCommand command;
    bool handled;
    bool openAfter;
    Strings overlay;
    Strings recorded;
  };
  const std::vector<Case> cases = {
      {"a digit selects and confirms", 0, TovixSurfaceCommand::select(1), true, false, {"dismiss switcher"},
       {confirmed(3, 1, "digit"), "shortcut session"}},
      {"a digit beyond the rows confirms the highlighted row", 2, TovixSurfaceCommand::select(7), true, false,
       {"dismiss switcher"}, {confirmed(3, 2, "digit"), "shortcut session"}},
      {"confirm", 1, TovixSurfaceCommand::confirm(), true, false, {"dismiss switcher"},
       {confirmed(3, 1, "hotkey_confirm"), "shortcut session"}},
      {"next", 0, TovixSurfaceCommand::next(), true, true, {"update switcher"}, {}},
      {"previous", 0, TovixSurfaceCommand::previous(), true, true, {"update switcher"}, {}},
      {"exit", 0, TovixSurfaceCommand::exit(), true, false, {"dismiss switcher"}, {}},
      {"focus jumps from the card shortcut", 0, TovixSurfaceCommand::focus(), true, true, {},
       {"card_shortcut recent_session"}},
      {"expand", 0, TovixSurfaceCommand::expand(), false, true, {}, {}},
      {"collapse", 0, TovixSurfaceCommand::collapse(), false, true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openSwitcher();
    for (int i = 0; i < c.nextsBefore; ++i) switcher.selectNext();
    EXPECT_EQ(hotkeyRouter->handleSessionSwitcherCommand(c.command), c.handled);
    EXPECT_EQ(switcher.isActive(), c.openAfter);
    EXPECT_EQ(takeOverlay(), c.overlay);
    EXPECT_EQ(recorded(), c.recorded);
    switcher.close();
  }
}

TEST_F(ControlHotkeyRouterTest, ConfirmingAClosedSwitcherStillHidesIt) {
  EXPECT_TRUE(hotkeyRouter->handleSessionSwitcherCommand(TovixSurfaceCommand::confirm()));
  EXPECT_EQ(takeOverlay(), Strings{"dismiss switcher"});
  EXPECT_EQ(recorded(), Strings{confirmed(0, 0, "hotkey_confirm")});
  EXPECT_TRUE(focused.empty());
}

TEST_F(ControlHotkeyRouterTest, TheConfirmedRowIsTheSessionBroughtForward) {
  openSwitcher();
  hotkeyRouter->handleSessionSwitcherCommand(TovixSurfaceCommand::select(2));
  recorded();
  EXPECT_EQ(focused, Strings{"session c"});
}

TEST_F(ControlHotkeyRouterTest, TheShortcutsOpenTheSwitcherAndJumpToTheAgent) {
  hotkeys.onSessionSwitcherOpen();
  EXPECT_TRUE(switcher.isActive());
  EXPECT_EQ(switcher.sessions(), sessionSurface.activeSessionSwitcherItems());
  EXPECT_EQ(takeOverlay(), Strings{"show switcher"});

  hotkeys.onToggleFocus();
  EXPECT_EQ(recorded(), Strings{"shortcut recent_session"});
}

TEST_F(ControlHotkeyRouterTest, AClickRecordsTheShownRowsAndFocusesItsSession) {
  openSwitcher();
  switcher.tapConfirm(1);
  EXPECT_FALSE(switcher.isActive());
  EXPECT_EQ(takeOverlay(), Strings{"dismiss switcher"});
  EXPECT_EQ(recorded(), (Strings{confirmed(3, 1, "click"), "shortcut session"}));
  EXPECT_EQ(focused, Strings{"session b"});
}

TEST_F(ControlHotkeyRouterTest, TheSwitcherClosingItselfHidesThePanel) {
  openSwitcher();
  loop.advance(agents::SessionSwitcherStore::kAutoDismissSeconds);
  EXPECT_EQ(takeOverlay(), Strings{"dismiss switcher"});
}

TEST_F(ControlHotkeyRouterTest, PhaseChangesPublishTheCountAndKeepAnOpenSwitcherInStep) {
  struct Case {
    std::string name;
    bool open;
    Strings remaining;
    bool openAfter;
    Strings overlay;
  };
  const std::vector<Case> cases = {
      {"two left: refreshed, the highlight stays on its session", true, {"c", "b"}, true, {"update switcher"}},
      {"one left closes it", true, {"b"}, false, {"dismiss switcher"}},
      {"none left closes it", true, {}, false, {"dismiss switcher"}},
      {"a closed switcher stays closed", false, {"a", "b"}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sessions.list = {session("a"), session("b"), session("c")};
    if (c.open) {
      openSwitcher();
      switcher.selectIndex(1);
    }
    sessions.list.clear();
    for (const auto& id : c.remaining) sessions.list.push_back(session(id));
    hotkeyRouter->handleSessionPhasesChanged();
    EXPECT_EQ(hotkeys.shared().activeSessionCount.load(), std::ssize(c.remaining));
    EXPECT_EQ(switcher.isActive(), c.openAfter);
    EXPECT_EQ(takeOverlay(), c.overlay);
    if (c.openAfter) EXPECT_EQ(switcher.selectedSessionId(), "b");
    switcher.close();
  }
}

TEST_F(ControlHotkeyRouterTest, TheSameDigitTwiceOnACardSelectsThenClearsTheButton) {
  for (const auto& [digit, selected] : std::vector<std::pair<int, std::optional<std::int64_t>>>{
           {2, 2}, {2, std::nullopt}, {0, 0}, {1, 1}}) {
    EXPECT_TRUE(hotkeyRouter->handleInteractionCommand(TovixSurfaceCommand::select(digit)));
    EXPECT_EQ(hotkeys.selectedButtonIndex(), selected);
  }
}

TEST_F(ControlHotkeyRouterTest, CardCommandsWithAndWithoutTheExpandedPanel) {
  struct Case {
    std::string name;
    bool expanded;
    TovixSurfaceCommand command;
    bool handled;
    Strings overlay;
    bool pendingAfter;
    bool collapsedAfter;
  };
  const std::vector<Case> cases = {
      {"exit denies the top request", false, TovixSurfaceCommand::exit(), true, {}, false, false},
      {"exit hides the expanded panel", true, TovixSurfaceCommand::exit(), true, {"expanded request"}, true, false},
      {"collapse", false, TovixSurfaceCommand::collapse(), true, {}, true, true},
      {"collapse hides the panel too", true, TovixSurfaceCommand::collapse(), true, {"expanded request"}, true, true},
      {"expand", false, TovixSurfaceCommand::expand(), true, {"expanded request"}, true, false},
      {"next", false, TovixSurfaceCommand::next(), false, {}, true, false},
      {"previous", true, TovixSurfaceCommand::previous(), false, {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto id = addBash();
    expanded = c.expanded;
    EXPECT_EQ(hotkeyRouter->handleInteractionCommand(c.command), c.handled);
    loop.runPending();
    EXPECT_EQ(takeOverlay(), c.overlay);
    EXPECT_EQ(isPending(id), c.pendingAfter);
    EXPECT_EQ(c.pendingAfter && !surface->topVisibleRequestCard(), c.collapsedAfter);
    const Strings answeredWithOrigin = {"shortcut on mascot card", "restored"};
    EXPECT_EQ(std::exchange(origins, {}), c.pendingAfter ? Strings{} : answeredWithOrigin);
    if (isPending(id)) surface->actionRouter().decide(id, control::PermissionDecision::deny);
    loop.runPending();
  }
}

TEST_F(ControlHotkeyRouterTest, ConfirmAndFocusOnACardUseTheCardShortcut) {
  for (const bool isExpanded : {false, true}) {
    expanded = isExpanded;
    const auto before = hotkeys.confirmTrigger();
    EXPECT_TRUE(hotkeyRouter->handleInteractionCommand(TovixSurfaceCommand::confirm()));
    EXPECT_EQ(hotkeys.confirmTrigger(), before + 1);
    EXPECT_TRUE(hotkeyRouter->handleInteractionCommand(TovixSurfaceCommand::focus()));
    EXPECT_EQ(recorded(), Strings{"card_shortcut recent_session"});
  }
}

TEST_F(ControlHotkeyRouterTest, ExpandOpensTheAskOrNothingWithoutATarget) {
  EXPECT_TRUE(hotkeyRouter->handleInteractionCommand(TovixSurfaceCommand::expand()));
  EXPECT_TRUE(takeOverlay().empty());
  const auto ask = addAsk(loop.clock().now());
  EXPECT_TRUE(hotkeyRouter->handleInteractionCommand(TovixSurfaceCommand::expand()));
  EXPECT_EQ(takeOverlay(), Strings{"expanded ask " + ask.text()});
}

TEST_F(ControlHotkeyRouterTest, ToastCommandsDismissTheOldestOrJump) {
  addToast(control::NotificationPriority::normal);
  addToast(control::NotificationPriority::normal);
  addToast(control::NotificationPriority::normal);
  for (const auto& command : {TovixSurfaceCommand::confirm(), TovixSurfaceCommand::exit()}) {
    const auto oldest = surface->orderedToasts().front().id;
    EXPECT_TRUE(hotkeyRouter->handleToastCommand(command));
    EXPECT_NE(surface->orderedToasts().front().id, oldest);
  }
  EXPECT_TRUE(hotkeyRouter->handleToastCommand(TovixSurfaceCommand::focus()));
  EXPECT_EQ(recorded(), Strings{"card_shortcut recent_session"});
  for (const auto& command : {TovixSurfaceCommand::select(0), TovixSurfaceCommand::next(),
                              TovixSurfaceCommand::previous(), TovixSurfaceCommand::expand(),
                              TovixSurfaceCommand::collapse()}) {
    EXPECT_FALSE(hotkeyRouter->handleToastCommand(command));
  }
  EXPECT_EQ(surface->orderedToasts().size(), 1u);
}

TEST_F(ControlHotkeyRouterTest, RegistrationsServeTheThreeHostSurfacesUntilTheRouterIsGone) {
  auto registrations = hotkeyRouter->surfaceCommandRegistrations();
  Strings ids;
  for (const auto& registration : registrations) ids.push_back(registration.definition.id());
  EXPECT_THAT(ids, ElementsAre("host.session-switcher", "host.interaction-request", "host.toast"));
  for (const auto& registration : registrations) EXPECT_TRUE(registration.handler(TovixSurfaceCommand::exit()));

  openSwitcher();
  hotkeyRouter.reset();
  for (const auto& registration : registrations) EXPECT_FALSE(registration.handler(TovixSurfaceCommand::exit()));
  hotkeys.onToggleFocus();
  hotkeys.onSessionSwitcherOpen();
  switcher.tapConfirm(0);
  EXPECT_TRUE(takeOverlay().empty());
  EXPECT_TRUE(recorded().empty());
}

}  // namespace
}  // namespace tovix::focus
