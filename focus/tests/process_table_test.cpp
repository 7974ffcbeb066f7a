#include "focus/process_table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "focus/testing/fake_proc_tree.h"
#include "platform/testing/temp_folder.h"

namespace tovix::focus {
namespace {

TEST(ProcessTableTest, ReadsAProcessFromItsProcFolder) {
  testing::FakeProcTree proc;
  proc.add({.pid = 40, .parent = 7, .name = "odd) name (x", .executable = "/usr/bin/zsh", .cwd = "/work/app",
            .pts = 3, .arguments = {"-zsh", "--login"}, .startTime = 1234});
  const ProcessTable table(proc.root());

  const auto status = table.status(40);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->name, "odd) name (x") << "the name ends at the last parenthesis";
  EXPECT_EQ(status->parentPid, 7);
  EXPECT_EQ(status->terminal, "/dev/pts/3");
  EXPECT_EQ(status->startTime, 1234u);
  EXPECT_EQ(table.commandLine(40), "-zsh --login");
  EXPECT_EQ(table.workingFolder(40), "/work/app");
  EXPECT_EQ(table.programNames(40)->primary(), "zsh");

  EXPECT_EQ(table.status(41), std::nullopt);
  EXPECT_EQ(table.workingFolder(41), std::nullopt);
  EXPECT_EQ(table.status(0), std::nullopt);
}

TEST(ProcessTableTest, DecodesTheControllingTerminalFromItsDeviceNumber) {
  const struct {
    std::uint64_t device;
    std::optional<std::string> terminal;
  } cases[] = {
      {0, std::nullopt},
      {(136 << 8) | 3, "/dev/pts/3"},
      {(137 << 8) | 5, "/dev/pts/261"},
      {(136 << 8) | (300 & 0xff) | ((300 & 0xfff00) << 12), "/dev/pts/300"},
      {(4 << 8) | 2, "/dev/tty2"},
      {(4 << 8) | 64, std::nullopt},  // a serial line
  };
  platform::testing::TempFolder proc;
  std::filesystem::create_directories(proc / "9");
  const ProcessTable table(proc.path());
  for (const auto& c : cases) {
    std::ofstream(proc / "9" / "stat") << "9 (sh) S 1 9 9 " << c.device << " -1 0 0 0 0 0 0 0 0 0 20 0 1 0 77 0\n";
    const auto status = table.status(9);
    ASSERT_TRUE(status) << c.device;
    EXPECT_EQ(status->terminal, c.terminal) << c.device;
  }
}

TEST(ProcessTableTest, ListsProcessFoldersOnly) {
  testing::FakeProcTree proc;
  proc.add({.pid = 300, .name = "b"}).add({.pid = 20, .name = "a"});
  std::filesystem::create_directories(proc.root() / "self");
  std::filesystem::create_directories(proc.root() / "+5");
  EXPECT_EQ(ProcessTable(proc.root()).processIds(), (std::vector<std::int32_t>{20, 300}));
  EXPECT_TRUE(ProcessTable(proc.root() / "missing").processIds().empty());
}

TEST(ProcessTableTest, KnowsAProgramByItsExecutableOrItsShortName) {
  testing::FakeProcTree proc;
  proc.add({.pid = 10, .name = "gnome-terminal-", .executable = "/usr/libexec/gnome-terminal-server"})
      .add({.pid = 11, .name = "gnome-terminal-"})  // another user's: no executable link
      .add({.pid = 12, .name = "terminator", .executable = "/usr/bin/python3.11 (deleted)"});
  const ProcessTable table(proc.root());
  EXPECT_TRUE(table.programNames(10)->is("gnome-terminal-server"));
  EXPECT_TRUE(table.programNames(11)->is("gnome-terminal-server")) << "the short name is cut to 15 bytes";
  EXPECT_EQ(table.programNames(11)->primary(), "gnome-terminal-");
  EXPECT_FALSE(table.programNames(11)->is("gnome-terminal"));
  EXPECT_TRUE(table.programNames(12)->is("terminator")) << "a script runs under its own short name";
  EXPECT_TRUE(table.programNames(12)->is("python3.11"));
  EXPECT_FALSE(table.programNames(12)->is(""));
}

}  // namespace
}  // namespace tovix::focus
