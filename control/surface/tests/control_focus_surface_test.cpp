#include "control/surface/control_focus_surface.h"

#include <gtest/gtest.h>

#include "control/surface/testing/interaction_surface_fixture.h"

namespace tovix::control {
namespace {

using agents::AgentSession;
using agents::AgentSource;
using JumpTarget = ControlFocusSurface::JumpTarget;
using JumpResult = ControlFocusSurface::JumpResult;
using Result = ControlFocusSurface::Result;
using Strings = std::vector<std::string>;

class ControlFocusSurfaceTest : public testing::InteractionSurfaceFixture {
 protected:
  ControlFocusSurface focusSurface(const focus::ControlSessionReading& reader) {
    return ControlFocusSurface(*surface, reader, router, focusChannel, [this] { dashboardVisible = !dashboardVisible; },
                               [this] { return dashboardVisible; },
                               [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& p) {
                                 EXPECT_EQ(event, diagnostics::AnalyticsEvent::jumpedToAgent);
                                 tracked.push_back(p.dump());
                               });
  }
  ControlFocusSurface focusSurface() { return focusSurface(sessions); }

  // What was focused and recorded once the focus work and its answer ran.
  Strings focusedAfterQueues() {
    focusQueue.runPending();
    loop.runPending();
    return std::exchange(focused, {});
  }

  static std::string jump(std::string_view surface, std::string_view target, std::string_view result,
                          std::optional<std::string_view> agent = std::nullopt) {
    diagnostics::AnalyticsProperties p = {{"surface", surface}, {"target", target}, {"result", result}};
    if (agent) p["agent"] = *agent;
    return p.dump();
  }

  bool dashboardVisible = false;
  Strings tracked;
};

TEST_F(ControlFocusSurfaceTest, JumpPropertiesCarryTheAnalyticsValuesAndOnlyAKnownAgent) {
  EXPECT_EQ(ControlFocusSurface::jumpProperties(AgentJumpSurface::collapsedPill, JumpTarget::recentSession,
                                                JumpResult::codexBridge, AgentSource::grokBuild)
                .dump(),
            jump("collapsed_pill", "recent_session", "codex_bridge", "grok-build"));
  for (const auto agent : {std::optional<AgentSource>(), std::optional(AgentSource::unknown)}) {
    EXPECT_FALSE(ControlFocusSurface::jumpProperties(AgentJumpSurface::menuBar, JumpTarget::window,
                                                     JumpResult::windowOpened, agent)
                     .contains("agent"));
  }
  Strings texts;
  for (const auto s : {AgentJumpSurface::homeStage, AgentJumpSurface::requestCard, AgentJumpSurface::sessionRow,
                       AgentJumpSurface::menuBar, AgentJumpSurface::statsPill, AgentJumpSurface::shortcut,
                       AgentJumpSurface::cardShortcut, AgentJumpSurface::mascotCard, AgentJumpSurface::collapsedPill}) {
    texts.emplace_back(analyticsValue(s));
  }
  for (const auto t : {JumpTarget::request, JumpTarget::session, JumpTarget::toast, JumpTarget::recentSession,
                       JumpTarget::window}) {
    texts.emplace_back(analyticsValue(t));
  }
  for (const auto r : {JumpResult::terminal, JumpResult::codexBridge, JumpResult::windowOpened,
                       JumpResult::windowClosed, JumpResult::notFound}) {
    texts.emplace_back(analyticsValue(r));
  }
  EXPECT_EQ(texts, (Strings{"home_stage", "request_card", "session_row", "menu_bar", "stats_pill", "shortcut",
                            "card_shortcut", "mascot_card", "collapsed_pill", "request", "session", "toast",
                            "recent_session", "window", "terminal", "codex_bridge", "window_opened", "window_closed",
                            "not_found"}));
}

TEST_F(ControlFocusSurfaceTest, ARequestJumpIsRecordedOnceTheRouteIsKnown) {
  auto withTerminal = testing::bashRequest("t1");
  withTerminal.terminalPid = 42;
  withTerminal.projectDir = "/work";
  const auto claude = addRequest(withTerminal);
  auto codexRequest = testing::bashRequest("t2", "b");
  codexRequest.projectDir = "/codex";
  const auto codex = addRequest(codexRequest, "codex");
  const auto jumps = focusSurface();

  EXPECT_EQ(jumps.focusRequest(claude, AgentJumpSurface::mascotCard), Result::request);
  EXPECT_TRUE(tracked.empty()) << "the route is known only after the focus work";
  EXPECT_EQ(focusedAfterQueues(), Strings{"terminal 42 /work"});
  EXPECT_EQ(jumps.focusRequest(codex, AgentJumpSurface::collapsedPill), Result::request);
  EXPECT_EQ(focusedAfterQueues(), Strings{"bridge /codex"});
  EXPECT_EQ(jumps.focusRequest(platform::Uuid::random(), AgentJumpSurface::requestCard), std::nullopt);

  EXPECT_EQ(tracked, (Strings{jump("mascot_card", "request", "terminal", "claude-code"),
                              jump("collapsed_pill", "request", "codex_bridge", "codex"),
                              jump("request_card", "request", "not_found")}));
}

TEST_F(ControlFocusSurfaceTest, ASessionJumpFocusesOnlyAKnownSession) {
  sessions.list = {{.id = "a", .agentSource = AgentSource::codex, .terminalPid = 7}};
  const auto jumps = focusSurface();

  EXPECT_TRUE(jumps.focusSession("a", AgentJumpSurface::menuBar));
  EXPECT_FALSE(jumps.focusSession("gone", AgentJumpSurface::sessionRow));

  EXPECT_EQ(focusedAfterQueues(), Strings{"session a"});
  EXPECT_EQ(tracked, (Strings{jump("menu_bar", "session", "terminal", "codex"),
                              jump("session_row", "session", "not_found")}));
}

TEST_F(ControlFocusSurfaceTest, TheStatsPillFocusesTheOnlyActiveSessionOrTogglesTheDashboard) {
  testing::SessionList vanished;  // active for the pill, unknown to the focus channel
  vanished.list = {{.id = "gone", .agentSource = AgentSource::claudeCode}};
  testing::SessionList none;

  EXPECT_EQ(focusSurface(vanished).focusActiveSessionSummary(AgentJumpSurface::statsPill), Result::activeSession);
  EXPECT_EQ(focusSurface(none).focusActiveSessionSummary(AgentJumpSurface::statsPill), Result::nothing);
  sessions.list = {{.id = "a"}, {.id = "b"}};
  EXPECT_EQ(focusSurface().focusActiveSessionSummary(AgentJumpSurface::statsPill), Result::dashboard);
  EXPECT_TRUE(dashboardVisible);
  EXPECT_EQ(focusSurface().focusActiveSessionSummary(AgentJumpSurface::statsPill), Result::dashboard);
  EXPECT_FALSE(dashboardVisible);
  sessions.list = {{.id = "a", .agentSource = AgentSource::hermes}};
  EXPECT_EQ(focusSurface().focusActiveSessionSummary(AgentJumpSurface::statsPill), Result::activeSession);

  EXPECT_EQ(focusedAfterQueues(), Strings{"session a"});
  EXPECT_EQ(tracked, (Strings{jump("stats_pill", "session", "not_found", "claude-code"),
                              jump("stats_pill", "session", "not_found"),
                              jump("stats_pill", "window", "window_opened"),
                              jump("stats_pill", "window", "window_closed"),
                              jump("stats_pill", "session", "terminal", "hermes")}));
}

TEST_F(ControlFocusSurfaceTest, TheKeyboardJumpPrefersAVisibleRequestOverRunningSessions) {
  sessions.list = {{.id = "run", .phase = AgentSession::Phase::running, .terminalPid = 1}};
  auto request = testing::bashRequest("t1");
  request.terminalPid = 42;
  addRequest(request);
  addToast(NotificationPriority::normal, "run");

  EXPECT_EQ(focusSurface().focusCurrentTarget(AgentJumpSurface::shortcut), Result::request);
  EXPECT_EQ(focusedAfterQueues(), Strings{"terminal 42 -"});
  EXPECT_EQ(tracked, Strings{jump("shortcut", "request", "terminal", "claude-code")});
}

TEST_F(ControlFocusSurfaceTest, AToastJumpThatSucceedsRemovesTheToastAndOneThatFailsFallsThrough) {
  sessions.list = {{.id = "s1", .agentSource = AgentSource::openCode},
                   {.id = "recent", .agentSource = AgentSource::codex, .shellPid = 5}};
  const auto unknownSession = addToast(NotificationPriority::normal, "vanished");
  EXPECT_EQ(focusSurface().focusCurrentTarget(AgentJumpSurface::cardShortcut), Result::recentSession);
  EXPECT_TRUE(store->toastRuntime().toasts().contains(unknownSession));

  store->dismissToastNotification(unknownSession);
  const auto known = addToast(NotificationPriority::normal, "s1");
  EXPECT_EQ(focusSurface().focusCurrentTarget(AgentJumpSurface::cardShortcut), Result::toast);
  EXPECT_FALSE(store->toastRuntime().toasts().contains(known));

  EXPECT_EQ(focusedAfterQueues(), (Strings{"session recent", "session s1"}));
  EXPECT_EQ(tracked, (Strings{jump("card_shortcut", "recent_session", "terminal", "codex"),
                              jump("card_shortcut", "toast", "terminal", "opencode")}));
}

TEST_F(ControlFocusSurfaceTest, OnlyTheOldestToastIsTriedForItsSession) {
  sessions.list = {{.id = "s1"}};
  addToast(NotificationPriority::normal);
  addToast(NotificationPriority::urgent, "s1");
  EXPECT_EQ(focusSurface().focusCurrentTarget(AgentJumpSurface::shortcut), Result::dashboard);
  EXPECT_TRUE(focusedAfterQueues().empty());
  EXPECT_EQ(tracked, Strings{jump("shortcut", "window", "window_opened")});
}

TEST_F(ControlFocusSurfaceTest, TheRecentSessionIsRunningAndActiveBeforeActiveBeforeAny) {
  using Status = AgentSession::Status;
  using Phase = AgentSession::Phase;
  const AgentSession ended{.id = "ended", .status = Status::ended, .phase = Phase::running, .terminalPid = 1};
  const AgentSession active{.id = "active", .terminalPid = 2};
  const AgentSession running{.id = "running", .phase = Phase::running, .shellPid = 3};
  const AgentSession bare{.id = "bare", .agentSource = AgentSource::codex, .phase = Phase::running};
  struct Case {
    std::vector<AgentSession> list;
    std::string chosen;
  };
  for (const auto& c : std::vector<Case>{{{ended, bare, active, running}, "running"},
                                         {{ended, bare, active}, "active"},
                                         {{bare, ended}, "ended"}}) {
    sessions.list = c.list;
    EXPECT_EQ(focusSurface().focusCurrentTarget(AgentJumpSurface::shortcut), Result::recentSession);
    EXPECT_EQ(focusedAfterQueues(), Strings{"session " + c.chosen});
  }
}

TEST_F(ControlFocusSurfaceTest, ASessionIsFocusableWithAProcessOrAsACursorSessionWithAFolder) {
  struct Case {
    AgentSession session;
    bool focusable;
  };
  for (const auto& c : std::vector<Case>{
           {{.id = "t", .terminalPid = 1}, true},
           {{.id = "s", .shellPid = 2}, true},
           {{.id = "cursor", .projectDir = "/p", .agentSource = AgentSource::cursor}, true},
           {{.id = "cursor-bare", .agentSource = AgentSource::cursor}, false},
           {{.id = "codex", .projectDir = "/p", .agentSource = AgentSource::codex}, false},
           {{.id = "claude", .projectDir = "/p", .agentSource = AgentSource::claudeCode}, false}}) {
    EXPECT_EQ(ControlFocusSurface::canFocusSession(c.session), c.focusable) << c.session.id;
  }
}

}  // namespace
}  // namespace tovix::control
