#include "focus/codex_bridge_focus.h"

#include <gtest/gtest.h>

#include "focus/testing/focus_harness.h"
#include "platform/log.h"

namespace tovix::focus {
namespace {

using Info = CodexInteractiveBridge::ProcessInfo;

class CodexBridgeFocusTest : public ::testing::Test {
 protected:
  CodexBridgeFocusTest() {
    h.proc.add({.pid = 1, .parent = 0, .name = "systemd"})
        .add({.pid = 80, .name = "kitty", .executable = "/usr/bin/kitty"})
        .add({.pid = 90, .parent = 80, .name = "zsh", .pts = 2});
  }

  // Runs focus and returns its result and what it printed.
  std::pair<bool, std::vector<std::string>> focus(const TerminalFocusTarget& target,
                                                  std::optional<std::vector<Info>> processes = std::nullopt,
                                                  const CodexBridgeFocus::Activator& activator = nullptr) {
    std::vector<std::string> lines;
    platform::LogCapture capture([&](platform::LogStream, const std::string& line) { lines.push_back(line); });
    const bool result = bridge.focus(target, std::move(processes), activator);
    return {result, lines};
  }

  testing::FocusHarness h;
  IDETerminalFocus ide{h.surroundings()};
  CodexBridgeFocus bridge{h.windows, h.processes, ide};
};

TEST(CodexBridgeSelectProcessTest, PicksTheProcessThatBelongsToTheTarget) {
  const Info inFolderOld{.pid = 10, .cwd = "/w/", .startTime = 1};
  const Info inFolderNew{.pid = 12, .cwd = "/w", .startTime = 2};
  const Info ttyLow{.pid = 20, .cwd = "/x", .tty = "/dev/pts/1", .startTime = 3};
  const Info ttyHigh{.pid = 21, .cwd = "/y", .tty = "/dev/pts/2", .startTime = 4};
  const Info bare{.pid = 30, .startTime = 5};
  const struct {
    const char* name;
    TerminalFocusTarget target;
    std::vector<Info> processes;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"no processes", {.projectDir = "/w"}, {}, std::nullopt},
      {"the newer of two in the folder", {.projectDir = "/w"}, {inFolderOld, inFolderNew, ttyHigh}, 12},
      {"no folder match: the one with a terminal", {.projectDir = "/z"}, {inFolderOld, ttyLow}, 20},
      {"two with a terminal, preferring the newest", {.prefersNewestInteractiveCodexProcess = true},
       {ttyLow, ttyHigh, bare}, 21},
      {"two with a terminal without the preference", {}, {ttyLow, ttyHigh}, std::nullopt},
      {"the only process, with neither folder nor terminal", {.projectDir = "/z"}, {bare}, 30},
      {"several without a terminal", {}, {bare, inFolderOld}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto selected = CodexBridgeFocus::selectProcess(c.target, c.processes);
    EXPECT_EQ(selected ? std::optional(selected->pid) : std::nullopt, c.expected) << c.name;
  }
}

TEST_F(CodexBridgeFocusTest, DeclinesTargetsOfOtherAgentsWithoutLookingUp) {
  int activations = 0;
  const auto count = [&](std::int32_t) { return ++activations > 0; };
  for (const char* source : {"claude-code", "codex-app", " codex"}) {
    EXPECT_EQ(focus({.source = source}, std::vector<Info>{{.pid = 5}}, count),
              (std::pair<bool, std::vector<std::string>>{false, {}}))
        << source;
  }
  EXPECT_EQ(activations, 0);
  EXPECT_EQ(focus({.source = "CODEX-CLI"}, std::vector<Info>{}, count),
            (std::pair<bool, std::vector<std::string>>{false, {}}))
      << "no process: nothing printed";
}

TEST_F(CodexBridgeFocusTest, ReportsWhatTheActivatorDid) {
  std::vector<std::int32_t> asked;
  const std::vector<Info> running{{.pid = 10, .cwd = "/w"}, {.pid = 11, .cwd = "/w"}};
  EXPECT_EQ(focus({.projectDir = "/w", .source = "codex"}, running,
                  [&](std::int32_t pid) {
                    asked.push_back(pid);
                    return true;
                  }),
            (std::pair<bool, std::vector<std::string>>{true, {"[tovix-desktop] Codex bridge focused pid=11"}}));
  EXPECT_EQ(
      focus({.projectDir = "/w", .source = "codex-desktop"}, running, [](std::int32_t) { return false; }),
      (std::pair<bool, std::vector<std::string>>{false, {"[tovix-desktop] Codex bridge failed to focus pid=11"}}));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{11}));
}

TEST_F(CodexBridgeFocusTest, ActivatesTheTerminalAboveTheRunningCodex) {
  h.proc.add({.pid = 100, .parent = 90, .name = "codex", .cwd = "/w", .pts = 2});
  const auto kitty = h.window(80, "zsh");
  EXPECT_TRUE(focus({.projectDir = "/w", .source = "codex"}).first);
  EXPECT_EQ(h.windows.active, kitty);

  h.windows.refused = {kitty};
  EXPECT_TRUE(focus({.projectDir = "/w", .source = "codex"}).first)
      << "the working folder is handed to the editor focusing";
  EXPECT_TRUE(h.focusQueue.hasPending()) << "which runs after this request";

  h.proc.add({.pid = 101, .parent = 1, .name = "codex"});
  EXPECT_EQ(focus({.source = "codex"}, std::vector<Info>{{.pid = 101}}).first, false)
      << "no window, no terminal, no folder";
}

}  // namespace
}  // namespace tovix::focus
