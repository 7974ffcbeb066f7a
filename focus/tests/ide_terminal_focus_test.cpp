#include "focus/ide_terminal_focus.h"

#include <gtest/gtest.h>

#include "focus/testing/focus_harness.h"

namespace tovix::focus {
namespace {

using Request = IDETerminalFocus::Request;
using Runs = std::vector<std::vector<std::string>>;

class IDETerminalFocusTest : public ::testing::Test {
 protected:
  IDETerminalFocusTest() {
    std::filesystem::create_directories(project);
    h.proc.add({.pid = 1, .parent = 0, .name = "systemd"})
        .add({.pid = 80, .name = "kitty", .executable = "/usr/bin/kitty"})
        .add({.pid = 90, .parent = 80, .name = "zsh", .pts = 2})
        .add({.pid = 81, .name = "gnome-terminal-", .executable = "/usr/libexec/gnome-terminal-server"})
        .add({.pid = 60, .name = "code", .executable = "/usr/share/code/code"})
        .add({.pid = 92, .parent = 60, .name = "bash", .pts = 4})
        .add({.pid = 61, .name = "pycharm", .executable = "/opt/pycharm/bin/pycharm"})
        .add({.pid = 70, .name = "firefox", .executable = "/usr/lib/firefox/firefox"})
        .add({.pid = 75, .name = "claude-desktop", .executable = "/usr/bin/claude-desktop"});
  }

  void focus(Request request) {
    ide.focus(std::move(request));
    h.runQueues();
  }
  void enableExtension() { h.defaults.set(IDETerminalFocus::kIdeExtensionEnabledKey, true); }

  testing::FocusHarness h;
  IDETerminalFocus ide{h.surroundings()};
  const std::string project = (h.folder / "work" / "app").string();
};

TEST_F(IDETerminalFocusTest, RunsEveryRequestOnTheFocusQueue) {
  const auto kitty = h.window(80, "zsh");
  ide.focus({.terminalPid = 80});
  EXPECT_TRUE(h.windows.requested.empty());
  h.focusQueue.runPending();
  EXPECT_EQ(h.windows.active, kitty);
}

TEST_F(IDETerminalFocusTest, BringsATerminalForwardFromWhatIsKnown) {
  const struct {
    const char* name;
    Request request;
    std::set<std::uint32_t> refused;
    std::uint32_t expected;
  } cases[] = {
      {"the window whose title names the folder, among the shell's terminal windows",
       {.terminalPid = 80, .shellPid = 90, .projectDir = project}, {}, 2},
      {"the shell's terminal window on top without a folder", {.terminalPid = 80, .shellPid = 90}, {}, 3},
      {"a window titled with the folder without a shell", {.terminalPid = 80, .projectDir = project}, {}, 2},
      {"the titled window refused: the terminal's top window", {.terminalPid = 80, .projectDir = project}, {2}, 3},
      {"only a saved terminal: its application's top window", {.savedBundleId = "kitty"}, {}, 3},
      {"a shell of a terminal that is gone: the application's window",
       {.terminalPid = 80, .shellPid = 4242}, {}, 3},
      {"a terminal process id past 32 bits counts as absent: the last resort",
       {.terminalPid = 80 + (1LL << 32)}, {}, 1},
  };
  h.window(81, "gnome");
  h.window(80, "zsh: ~/work/app");
  h.window(80, "zsh: ~/other");
  for (const auto& c : cases) {
    h.windows.refused = c.refused;
    h.windows.active.reset();
    focus(c.request);
    EXPECT_EQ(h.windows.active, c.expected) << c.name;
  }
  EXPECT_TRUE(h.runner.runs.empty()) << "terminals open no folders";
}

TEST_F(IDETerminalFocusTest, AsksAnEditorsExtensionForTheShellsTerminal) {
  const auto code = h.window(60, "app - Visual Studio Code");
  enableExtension();
  focus({.terminalPid = 60, .shellPid = 92, .projectDir = project});
  EXPECT_EQ(h.runner.runs, (Runs{{"/usr/bin/code", "--", project}}));

  h.main.advance(0.29);
  h.runQueues();
  EXPECT_EQ(h.runner.runs.size(), 1u) << "the link waits until the folder has opened";
  h.main.advance(0.01);
  h.runQueues();
  EXPECT_EQ(h.runner.runs.back(),
            (std::vector<std::string>{"/usr/bin/xdg-open", "vscode://tovix.tovix-terminal-focus/focus?pid=92"}));
  EXPECT_FALSE(h.windows.active) << "the editor brings itself forward";

  // Without a folder the editor's window comes forward before the link.
  focus({.terminalPid = 60, .shellPid = 92});
  EXPECT_EQ(h.windows.active, code);
  h.main.advance(0.3);
  h.runQueues();
  EXPECT_EQ(h.runner.runs.size(), 3u);
}

TEST_F(IDETerminalFocusTest, OnlyOpensTheFolderWithoutTheExtension) {
  focus({.terminalPid = 60, .shellPid = 92, .projectDir = project});
  h.main.advance(1);
  h.runQueues();
  EXPECT_EQ(h.runner.runs, (Runs{{"/usr/bin/code", "--", project}}));

  h.schemes.clear();
  enableExtension();
  focus({.terminalPid = 60, .shellPid = 92, .projectDir = project});
  h.main.advance(1);
  h.runQueues();
  EXPECT_EQ(h.runner.runs.size(), 2u) << "an editor without a scheme only opens its folder, once";
}

TEST_F(IDETerminalFocusTest, OpensOnlyAbsoluteExistingFoldersAndFallsBackToTheWindow) {
  const auto code = h.window(60, "Visual Studio Code");
  for (const std::string folder : {"relative/app", "/no/such/folder", "--help"}) {
    h.windows.active.reset();
    focus({.terminalPid = 60, .projectDir = folder});
    EXPECT_EQ(h.windows.active, code) << folder;
  }
  h.programs.erase("code");
  h.windows.active.reset();
  focus({.terminalPid = 60, .projectDir = project});
  EXPECT_EQ(h.windows.active, code) << "an editor whose program is not installed";
  EXPECT_TRUE(h.runner.runs.empty());

  h.programs.emplace("code", "/usr/bin/code");
  h.runner.exitCode = 1;
  h.windows.active.reset();
  focus({.terminalPid = 60, .projectDir = project});
  EXPECT_EQ(h.windows.active, code) << "a program that failed";
}

TEST_F(IDETerminalFocusTest, AsksAJetBrainsIdeThroughItsLocalEndpoint) {
  const auto pycharm = h.window(61, "app – main.py");
  enableExtension();
  focus({.terminalPid = 61, .shellPid = 93, .projectDir = project});
  EXPECT_EQ(h.runner.runs, (Runs{{"/usr/bin/pycharm", "--", project}}));
  EXPECT_EQ(h.windows.active, pycharm);
  EXPECT_TRUE(h.http.requests.empty());
  h.main.advance(0.3);
  h.runQueues();
  ASSERT_EQ(h.http.requests.size(), 1u);
  EXPECT_EQ(h.http.requests[0].url, "http://localhost:63342/api/tovix/focus?pid=93");
  EXPECT_EQ(h.http.requests[0].timeoutSeconds, 1.0);
}

TEST_F(IDETerminalFocusTest, OnlyActivatesClaudesDesktopApp) {
  const auto claude = h.window(75, "Claude");
  h.window(80, "app");
  enableExtension();
  focus({.terminalPid = 75, .shellPid = 90, .projectDir = project});
  EXPECT_EQ(h.windows.active, claude);
  EXPECT_TRUE(h.runner.runs.empty());
}

TEST_F(IDETerminalFocusTest, TakesTheFirstRunningApplicationAsALastResort) {
  focus({});
  EXPECT_TRUE(h.windows.requested.empty()) << "nothing runs: nothing happens";

  h.window(60, "Visual Studio Code");
  const auto gnome = h.window(81, "Terminal");
  h.window(70, "Firefox");
  focus({});
  EXPECT_EQ(h.windows.active, gnome) << "the terminal comes first in the list";

  h.windows.active.reset();
  focus({.projectDir = project});
  EXPECT_EQ(h.windows.active, gnome) << "a folder alone does not name an application";

  // An application the tables do not know: its window.
  const auto firefox = h.window(70, "Firefox 2");
  focus({.terminalPid = 70});
  EXPECT_EQ(h.windows.active, firefox);
  // A window found by its class, for a process that is not listed.
  const auto byClass = h.window(std::nullopt, "kitty", "kitty");
  focus({.savedBundleId = "kitty"});
  EXPECT_EQ(h.windows.active, byClass);
}

TEST_F(IDETerminalFocusTest, FocusesASessionFromItsRecord) {
  const auto cursor = h.window(std::nullopt, "Cursor", "Cursor");
  ide.focusSession({.id = "s", .agentSource = agents::AgentSource::cursor});
  h.runQueues();
  EXPECT_EQ(h.windows.active, cursor) << "a Cursor session runs in Cursor";

  // A Codex session without a terminal: the terminal is found from /proc.
  h.proc.add({.pid = 100, .parent = 90, .name = "codex", .cwd = project, .pts = 2});
  h.window(80, "other");
  const auto titled = h.window(80, "app");
  h.window(81, "gnome");
  ide.focusSession({.id = "c", .projectDir = project, .agentSource = agents::AgentSource::codex});
  h.runQueues();
  EXPECT_EQ(h.windows.active, titled);
}

}  // namespace
}  // namespace tovix::focus
