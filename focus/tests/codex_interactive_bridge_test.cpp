#include "focus/codex_interactive_bridge.h"

#include <gtest/gtest.h>

#include "focus/testing/fake_proc_tree.h"

namespace tovix::focus {
namespace {

using Context = CodexInteractiveBridge::TerminalContext;
using Info = CodexInteractiveBridge::ProcessInfo;

class CodexInteractiveBridgeTest : public ::testing::Test {
 protected:
  // A terminal with a shell in it: systemd(1) <- gnome-terminal-server(80) <- zsh(90).
  CodexInteractiveBridgeTest() {
    proc.add({.pid = 1, .parent = 0, .name = "systemd"})
        .add({.pid = 80, .parent = 1, .name = "gnome-terminal-", .executable = "/usr/libexec/gnome-terminal-server"})
        .add({.pid = 90, .parent = 80, .name = "zsh", .executable = "/usr/bin/zsh", .pts = 1});
  }

  void codex(std::int32_t pid, std::int32_t parent, std::optional<std::string> cwd, std::uint64_t startTime = 500) {
    proc.add({.pid = pid, .parent = parent, .name = "codex", .cwd = std::move(cwd), .pts = 1, .startTime = startTime});
  }

  testing::FakeProcTree proc;
  ProcessTable table{proc.root()};
  CodexInteractiveBridge bridge{table};
};

TEST_F(CodexInteractiveBridgeTest, FindsCodexByNameOrCommandLineOnce) {
  proc.add({.pid = 200, .parent = 90, .name = "codex", .cwd = "/w", .pts = 1, .startTime = 7})
      .add({.pid = 201, .parent = 90, .name = "Codex"})
      .add({.pid = 202, .parent = 90, .name = "node", .arguments = {"node", "/opt/codex_cli_rs/bin"}})
      .add({.pid = 203, .parent = 1, .name = "electron", .arguments = {"/opt/Codex Desktop/electron", "--x"}})
      .add({.pid = 204, .parent = 90, .name = "codex", .arguments = {"codex_cli_rs"}})  // both matchers
      .add({.pid = 205, .parent = 90, .name = "codex-helper", .arguments = {"codex-helper"}})
      .add({.pid = 206, .parent = 90, .name = "CODEX"});
  const auto found = bridge.runningCodexProcesses();
  std::vector<std::int32_t> pids;
  for (const auto& process : found) pids.push_back(process.pid);
  EXPECT_EQ(pids, (std::vector<std::int32_t>{200, 201, 202, 203, 204}));
  EXPECT_EQ(found.front(), (Info{.pid = 200, .cwd = "/w", .tty = "/dev/pts/1", .startTime = 7}));
  EXPECT_EQ(found[1].tty, std::nullopt);
}

TEST_F(CodexInteractiveBridgeTest, ResolvesTheTerminalAndTheOutermostShell) {
  codex(100, 90, "/work/app");
  EXPECT_EQ(bridge.resolveTerminalContext("/work/app"), (Context{80, 90}));

  // A bash started inside the zsh: the shell is still the zsh.
  proc.add({.pid = 95, .parent = 90, .name = "bash", .executable = "/usr/bin/bash"});
  codex(101, 95, "/work/other");
  EXPECT_EQ(bridge.resolveTerminalContext("/work/other"), (Context{80, 90}));
  EXPECT_EQ(bridge.findTerminalAncestor(101), 80);

  // Straight under the terminal: no shell.
  codex(102, 80, "/work/third");
  EXPECT_EQ(bridge.resolveTerminalContext("/work/third"), (Context{80, std::nullopt}));
}

TEST_F(CodexInteractiveBridgeTest, GivesNothingForATerminalMoreThanTwentyLevelsUp) {
  std::int32_t parent = 90;
  for (std::int32_t pid = 300; pid < 319; ++pid) {
    proc.add({.pid = pid, .parent = parent, .name = "make"});
    parent = pid;
  }
  codex(400, parent, "/deep");
  EXPECT_EQ(bridge.resolveTerminalContext("/deep"), std::nullopt) << "the terminal is 21 levels up";
  EXPECT_EQ(bridge.findTerminalAncestor(318), 80) << "20 levels up is still found";
}

TEST_F(CodexInteractiveBridgeTest, StartsFromTheNewestCodexInTheFolder) {
  proc.add({.pid = 81, .parent = 1, .name = "kitty", .executable = "/usr/bin/kitty"});
  codex(100, 90, "/work/app/", 500);
  codex(110, 81, "/work/./app", 600);
  EXPECT_EQ(bridge.resolveTerminalContext("/work/app"), (Context{81, std::nullopt})) << "the higher pid";

  // Process ids wrap around: a lower id that started later is the newer one.
  codex(50, 90, "/work/app", 700);
  EXPECT_EQ(bridge.resolveTerminalContext("/work/app/"), (Context{80, 90}));
  EXPECT_EQ(bridge.resolveTerminalContext("/elsewhere"), std::nullopt);
}

TEST_F(CodexInteractiveBridgeTest, WithoutAFolderOnlyTheOneCodexRunningCounts) {
  EXPECT_EQ(bridge.resolveTerminalContext(std::nullopt), std::nullopt) << "none running";
  codex(100, 90, "/a");
  EXPECT_EQ(bridge.resolveTerminalContext(std::nullopt), (Context{80, 90}));
  EXPECT_EQ(bridge.resolveTerminalContext(""), (Context{80, 90}));
  codex(101, 90, "/b");
  EXPECT_EQ(bridge.resolveTerminalContext(std::nullopt), std::nullopt) << "two running";
}

TEST(CodexInteractiveBridgeNormalizedTest, ResolvesDotsAndDropsTrailingSlashes) {
  const struct {
    std::optional<std::string> path;
    std::optional<std::string> expected;
  } cases[] = {
      {std::nullopt, std::nullopt}, {"", std::nullopt},       {"/work/app/", "/work/app"},
      {"/work/./x/../app", "/work/app"}, {"/", "/"},          {"/work//app", "/work/app"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodexInteractiveBridge::normalized(c.path), c.expected) << c.path.value_or("-");
}

}  // namespace
}  // namespace tovix::focus
