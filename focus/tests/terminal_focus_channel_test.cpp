#include "focus/terminal_focus_channel.h"

#include <gtest/gtest.h>

#include "focus/testing/focus_harness.h"
#include "platform/log.h"

namespace tovix::focus {
namespace {

using Route = TerminalFocusChannel::Route;

class ListedSessions final : public ControlSessionReading {
 public:
  std::vector<agents::AgentSession> sessions() const override { return list; }
  std::vector<agents::AgentSession> activeSessions() const override { return list; }
  std::vector<agents::AgentSession> list;
};

// What the handlers were called with: "terminal <pid> <shell> <folder>",
// "session <id>", "bridge <source>".
class TerminalFocusChannelTest : public ::testing::Test {
 protected:
  TerminalFocusChannelTest() {
    sessions.list = {{.id = "a", .projectDir = "/a", .terminalPid = 11}, {.id = "b"}};
    h.proc.add({.pid = 1, .parent = 0, .name = "systemd"})
        .add({.pid = 80, .name = "kitty", .executable = "/usr/bin/kitty"})
        .add({.pid = 90, .parent = 80, .name = "zsh", .pts = 2});
  }

  TerminalFocusChannel::Handlers recording() {
    return {.terminalFocus =
                [this](std::optional<std::int64_t> terminalPid, std::optional<std::int64_t> shellPid,
                       const std::optional<std::string>& projectDir) {
                  calls.push_back("terminal " + text(terminalPid) + " " + text(shellPid) + " " +
                                  projectDir.value_or("-"));
                },
            .sessionFocus = [this](const agents::AgentSession& session) { calls.push_back("session " + session.id); },
            .codexBridgeFocus =
                [this](const TerminalFocusTarget& target) {
                  calls.push_back("bridge " + target.source.value_or("-"));
                  return bridgeSucceeds;
                }};
  }
  static std::string text(std::optional<std::int64_t> value) { return value ? std::to_string(*value) : "-"; }

  // What the handlers did once the focus queue ran.
  std::vector<std::string> run() {
    EXPECT_TRUE(calls.empty()) << "handlers run on the focus queue only";
    h.runQueues();
    return std::exchange(calls, {});
  }

  testing::FocusHarness h;
  ListedSessions sessions;
  std::vector<std::string> calls;
  bool bridgeSucceeds = false;
  TerminalFocusChannel channel{sessions, h.main, h.focusQueue, h.processes, recording()};
};

using Calls = std::vector<std::string>;

TEST_F(TerminalFocusChannelTest, FocusesAKnownSessionById) {
  EXPECT_FALSE(channel.focusSession("zzz"));
  EXPECT_FALSE(h.focusQueue.hasPending());
  EXPECT_TRUE(channel.focusSession("b"));
  EXPECT_EQ(run(), (Calls{"session b"}));
}

TEST_F(TerminalFocusChannelTest, FocusesTheBestMatchForWhatIsKnown) {
  h.proc.add({.pid = 100, .parent = 90, .name = "codex", .cwd = "/w", .pts = 2});
  const struct {
    const char* name;
    std::optional<std::int64_t> terminalPid, shellPid;
    std::optional<std::string> projectDir, sessionId, source;
    std::string expected;
  } cases[] = {
      {"a known session wins over the rest", 5, 6, "/x", "a", "codex", "session a"},
      {"an unknown session id is ignored", 5, 6, "/x", "zzz", "kimi", "terminal 5 6 /x"},
      {"Codex with blanks around it: its terminal is looked up", {}, 6, "/w", {}, " \tCodex\n", "terminal 80 90 /w"},
      {"codex-app is not Codex", {}, 6, "/w", {}, "codex-app", "terminal - 6 /w"},
      {"a Codex terminal pid is passed on unchanged", 5, {}, "/w", {}, "codex", "terminal 5 - /w"},
      {"no Codex process there: the given values", {}, 6, "/elsewhere", {}, "codex-cli", "terminal - 6 /elsewhere"},
      {"no source at all", {}, {}, {}, {}, {}, "terminal - - -"},
  };
  for (const auto& c : cases) {
    channel.focusTerminal(c.terminalPid, c.shellPid, c.projectDir, c.sessionId, c.source);
    EXPECT_EQ(run(), (Calls{c.expected})) << c.name;
  }
}

TEST_F(TerminalFocusChannelTest, BringsATargetForwardThroughTheBridgeThenTheTerminal) {
  std::vector<Route> routes;
  const auto done = [&](Route route) { routes.push_back(route); };

  channel.bringForward({.shellPid = 6, .projectDir = "/x", .source = "codex"}, done);
  EXPECT_EQ(run(), (Calls{"bridge codex", "terminal - 6 /x"})) << "the bridge declined";
  EXPECT_TRUE(routes.empty()) << "the result comes back on the main loop";
  h.main.runPending();
  EXPECT_EQ(routes, (std::vector{Route::terminal}));

  bridgeSucceeds = true;
  channel.bringForward({.shellPid = 6, .source = "codex"}, done);
  EXPECT_EQ(run(), (Calls{"bridge codex"}));
  channel.bringForward({.terminalPid = 5, .sessionId = "zzz", .source = "codex"}, done);
  EXPECT_EQ(run(), (Calls{"terminal 5 - -"})) << "with a terminal the bridge is not asked";
  bridgeSucceeds = false;
  channel.bringForward({.sessionId = "a", .source = "kimi"});
  EXPECT_EQ(run(), (Calls{"bridge kimi", "session a"})) << "the bridge declined: the known session";
  h.main.runPending();
  EXPECT_EQ(routes, (std::vector{Route::terminal, Route::codexBridge, Route::terminal}));
}

TEST_F(TerminalFocusChannelTest, KnowsNoSessionOverTheEmptyReader) {
  const EmptyControlSessionReader empty;
  const TerminalFocusChannel bare(empty, h.main, h.focusQueue, h.processes, recording());
  EXPECT_FALSE(bare.focusSession("a"));
  bare.focusTerminal(5, 6, "/x", "a", "claude");
  EXPECT_EQ(run(), (Calls{"terminal 5 6 /x"}));
}

TEST_F(TerminalFocusChannelTest, DefaultHandlersBringTheAgentsWindowForward) {
  IDETerminalFocus ide(h.surroundings());
  CodexBridgeFocus bridge(h.windows, h.processes, ide);
  const TerminalFocusChannel focusing(sessions, h.main, h.focusQueue, h.processes,
                                      TerminalFocusChannel::defaultHandlers(ide, bridge));
  h.proc.add({.pid = 100, .parent = 90, .name = "codex", .cwd = "/w", .pts = 2});
  h.proc.add({.pid = 70, .name = "firefox", .executable = "/usr/lib/firefox/firefox"});
  const auto browser = h.window(70, "Firefox");
  const auto kitty = h.window(80, "zsh");
  h.window(81, "other");

  std::vector<std::string> lines;
  platform::LogCapture capture([&](platform::LogStream, const std::string& line) { lines.push_back(line); });
  std::vector<Route> routes;
  focusing.bringForward({.projectDir = "/w", .source = "codex"}, [&](Route route) { routes.push_back(route); });
  h.runQueues();
  h.main.runPending();
  EXPECT_EQ(h.windows.active, kitty);
  EXPECT_EQ(routes, (std::vector{Route::codexBridge}));
  EXPECT_EQ(lines, (std::vector<std::string>{"[tovix-desktop] Codex bridge focused pid=100"}));

  sessions.list = {{.id = "s", .terminalPid = 70}};
  EXPECT_TRUE(focusing.focusSession("s"));
  h.runQueues();
  EXPECT_EQ(h.windows.active, browser);

  focusing.focusTerminal(std::nullopt, std::nullopt, "/w", std::nullopt, "codex");
  h.runQueues();
  EXPECT_EQ(h.windows.active, kitty) << "the Codex terminal found from /proc";
}

}  // namespace
}  // namespace tovix::focus
