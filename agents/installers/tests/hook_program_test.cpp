#include "agents/installers/hook_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "agents/installers/hook_install_error.h"
#include "agents/installers/testing/hook_test_home.h"
#include "platform/testing/captured_log.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using testing::HookTestHome;

TEST(HookProgramCommandTest, QuotesAndRecognisesCommandsInHomesWithAndWithoutSpaces) {
  const HookProgram plain("/home/me", "/opt/tovix");
  EXPECT_EQ(plain.commandString({"--source", "claude-code"}),
            "/home/me/.tovix-desktop/hooks/hook-sender --source claude-code");

  const HookProgram spaced("/home/my home", "/opt/tovix");
  const std::string quoted = "'/home/my home/.tovix-desktop/hooks/hook-sender'";
  EXPECT_EQ(spaced.commandString({"--source", "cursor"}), quoted + " --source cursor");
  EXPECT_EQ(HookProgram("/home/it's", "/").commandString({}), "'/home/it'\\''s/.tovix-desktop/hooks/hook-sender'");

  struct Case {
    const HookProgram& program;
    std::optional<std::string> command;
    bool current;
    bool legacy;
  };
  const std::string bin = "/home/me/.tovix-desktop/hooks/hook-sender";
  const Case cases[] = {
      {plain, std::nullopt, false, false},
      {plain, bin, true, false},
      {plain, bin + " --source codex-cli", true, false},
      {plain, bin + "x --source claude-code", false, false},
      {plain, "/other/hook-sender --source claude-code", false, false},
      {spaced, quoted, true, false},
      {spaced, quoted + " --source claude-code", true, false},
      {spaced, "/home/my home/.tovix-desktop/hooks/hook-sender --source x", true, false},
      {plain, bin + ".sh", false, true},
      {spaced, "'/home/my home/.tovix-desktop/hooks/hook-sender.sh'", false, true},
      {plain, "\"" + bin + ".sh\"", false, true},
      {plain, "~/.tovix-desktop/hooks/hook-sender.sh", false, true},
      {plain, "~/.tovix-desktop/hooks/hook-sender.sh --source claude-code", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.program.isCurrentCommand(c.command), c.current) << c.command.value_or("(none)");
    EXPECT_EQ(c.program.isLegacyCommand(c.command), c.legacy) << c.command.value_or("(none)");
  }
  EXPECT_TRUE(plain.isOwnedCommand(bin + " --source kimi-code --extra", "exact", "kimi-code"));
  EXPECT_FALSE(plain.isOwnedCommand(bin + " --source grok-build", "exact", "kimi-code"));
  EXPECT_TRUE(plain.isOwnedCommand("exact", "exact", "kimi-code"));
}

class HookProgramInstallTest : public ::testing::Test {
 protected:
  void setTime(const fs::path& path, int secondsFromNow) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
  }

  HookTestHome home;
  const HookProgram& program = home.program;
};

TEST_F(HookProgramInstallTest, CopiesAMissingProgramExecutableAndSaysSo) {
  platform::testing::CapturedLog log;
  program.ensureBinaryExists();
  EXPECT_EQ(HookTestHome::read(program.binaryPath()), HookTestHome::read(home.shippedProgram()));
  EXPECT_EQ(platform::testing::fileMode(program.binaryPath()), 0755u);
  EXPECT_TRUE(log.contains("[tovix-desktop] Installed hook-sender binary from hook-sender"));
}

TEST_F(HookProgramInstallTest, ReplacesAnOlderOrUnrunnableCopyAndKeepsANewerOne) {
  HookTestHome::write(program.binaryPath(), "older");
  fs::permissions(program.binaryPath(), fs::perms::owner_all);
  setTime(program.binaryPath(), -60);
  program.ensureBinaryExists();
  EXPECT_EQ(HookTestHome::read(program.binaryPath()), HookTestHome::read(home.shippedProgram())) << "older";

  HookTestHome::write(program.binaryPath(), "same date, not executable");
  fs::permissions(program.binaryPath(), fs::perms::owner_read | fs::perms::owner_write);
  fs::last_write_time(program.binaryPath(), fs::last_write_time(home.shippedProgram()));
  program.ensureBinaryExists();
  EXPECT_EQ(platform::testing::fileMode(program.binaryPath()), 0755u);
  EXPECT_NE(HookTestHome::read(program.binaryPath()), "same date, not executable");

  HookTestHome::write(program.binaryPath(), "newer");
  fs::permissions(program.binaryPath(), fs::perms::owner_all);
  setTime(program.binaryPath(), 60);
  program.ensureBinaryExists();
  EXPECT_EQ(HookTestHome::read(program.binaryPath()), "newer");
}

TEST_F(HookProgramInstallTest, WithoutAShippedProgramFailsAndInstallsNothing) {
  fs::remove(home.shippedProgram());
  EXPECT_FALSE(program.bundledBinaryURL());
  try {
    program.ensureBinaryExists();
    FAIL() << "no error";
  } catch (const HookInstallError& error) {
    EXPECT_EQ(error.kind(), HookInstallError::Kind::bundledBinaryNotFound);
    EXPECT_STREQ(error.what(), "hook-sender binary not found in app bundle (packaging error)");
  }
  EXPECT_FALSE(fs::exists(program.binaryPath()));
}

TEST(HookProgramLocationTest, TheRunningProgramsFolderComesFromProc) {
  EXPECT_EQ(HookProgram::runningProgramFolder(), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace tovix::agents
