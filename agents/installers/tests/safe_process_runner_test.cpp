#include "agents/installers/safe_process_runner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/canned_process_runner.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

using FailureKind = SafeProcessRunner::Failure::Kind;

using platform::testing::CannedProcessRunner;

class SafeProcessRunnerTest : public ::testing::Test {
 protected:
  fs::path script(const std::string& name, const std::string& body, bool executable = true) {
    const fs::path path = temp / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }

  template <class Fn>
  static void expectFailure(Fn run, FailureKind kind, const std::string& description) {
    try {
      run();
      ADD_FAILURE() << "no failure, expected: " << description;
    } catch (const SafeProcessRunner::Failure& failure) {
      EXPECT_EQ(failure.kind(), kind);
      EXPECT_EQ(std::string(failure.what()), description);
    }
  }

  platform::testing::TempFolder temp;
  platform::ProcessRunner processes;
};

TEST_F(SafeProcessRunnerTest, RunsTheProgramWithItsArgumentsAndKeepsBothOutputsUpToTheCap) {
  const fs::path program = script("tool", "printf '%s|' \"$@\"; printf 'warned' >&2; exit 3\n");
  const SafeProcessRunner runner(processes);

  const auto result = runner.run(program, {"--flag", "two words", "$HOME;"}, 10, 65536);
  EXPECT_EQ(result.standardOutput, "--flag|two words|$HOME;|");
  EXPECT_EQ(result.standardError, "warned");
  EXPECT_EQ(result.exitStatus, 3);

  EXPECT_EQ(runner.run(program, {"abcdef"}, 10, 4).standardOutput, "abcd");
}

TEST_F(SafeProcessRunnerTest, OutputThatIsNotUtf8ReadsAsEmptyText) {
  const fs::path program = script("tool", "printf '\\377\\376'; printf 'fine' >&2\n");
  const auto result = SafeProcessRunner(processes).run(program, {}, 10, 65536);
  EXPECT_EQ(result.standardOutput, "");
  EXPECT_EQ(result.standardError, "fine");
}

TEST_F(SafeProcessRunnerTest, PathsThatCannotRunAreRefusedWithoutStartingAnything) {
  CannedProcessRunner canned({});
  const SafeProcessRunner runner(canned);
  fs::create_directories(temp / "folder");
  const fs::path refused[] = {script("plain", "", false), temp / "missing", temp / "folder", "relative/tool"};
  for (const fs::path& path : refused) {
    expectFailure([&] { runner.run(path, {}, 1, 10); }, FailureKind::notExecutable,
                  "Command is not executable: " + path.string());
  }
  EXPECT_TRUE(canned.lastRequest.arguments.empty());
}

TEST_F(SafeProcessRunnerTest, LaunchErrorsAndTimeOutsBecomeFailures) {
  const fs::path program = script("tool", "");

  platform::ProcessResult notStarted;
  notStarted.spawnError = std::make_error_code(std::errc::permission_denied);
  CannedProcessRunner refusing(notStarted);
  expectFailure([&] { SafeProcessRunner(refusing).run(program, {}, 1, 10); }, FailureKind::launchFailed,
                "Command failed to launch: " + notStarted.spawnError.message());

  platform::ProcessResult late;
  late.timedOut = true;
  late.terminatingSignal = 15;
  CannedProcessRunner slow(late);
  expectFailure([&] { SafeProcessRunner(slow).run(program, {"--list"}, 8, 65536); }, FailureKind::timedOut,
                program.string() + " did not finish within 8.0s");
  EXPECT_EQ(slow.lastRequest.arguments, (std::vector<std::string>{program.string(), "--list"}));
  EXPECT_EQ(slow.lastRequest.timeoutSeconds, 8);
  EXPECT_EQ(slow.lastRequest.outputCap, 65536u);
  EXPECT_EQ(slow.lastRequest.killGraceSeconds, SafeProcessRunner::kTerminationGraceSeconds);
}

TEST_F(SafeProcessRunnerTest, ALimitOfZeroStopsAChildThatIgnoresTermination) {
  const fs::path program = script("stubborn", "trap '' TERM\nwhile :; do :; done\n");
  try {
    SafeProcessRunner(processes).run(program, {}, 0, 1024);
    ADD_FAILURE() << "the child was not stopped";
  } catch (const SafeProcessRunner::Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::timedOut);
    EXPECT_EQ(std::string(failure.what()), program.string() + " did not finish within 0.0s");
  }
}

}  // namespace
}  // namespace tovix::agents
