#include "platform/process_runner.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

extern "C" {  // glibc 2.36 declares pidfd_open without C linkage for C++
#include <sys/pidfd.h>
}

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"

namespace tovix::platform {
namespace {

using ::testing::HasSubstr;
using testing::TempFolder;

ProcessResult run(ProcessRequest request) { return ProcessRunner().run(request); }

ProcessRequest shell(std::string script) { return {.arguments = {"/bin/sh", "-c", std::move(script)}}; }

TEST(ProcessRunner, ReportsExitCodeSignalAndBothOutputs) {
  struct Case {
    ProcessRequest request;
    std::optional<int> exitCode;
    std::optional<int> signal;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {shell("printf out; printf err >&2; exit 3"), 3, {}, "out", "err"},
      {{.arguments = {"true"}}, 0, {}, "", ""},  // found through PATH
      {shell("printf partial; kill -KILL $$"), {}, SIGKILL, "partial", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.arguments.back());
    const auto result = run(c.request);
    EXPECT_FALSE(result.spawnError) << result.spawnError.message();
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.terminatingSignal, c.signal);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.standardOutput.bytes, c.out);
    EXPECT_EQ(result.standardError.bytes, c.err);
  }
}

TEST(ProcessRunner, ArgumentsReachTheProgramVerbatimWithoutAShell) {
  TempFolder folder;
  const std::string hostile = "$(touch pwned); `touch pwned2`; rm -rf ~ | > out * \"' \\ \n";
  const auto result = run({.arguments = {"/usr/bin/printf", "%s|%s", hostile, ""}, .workingFolder = folder.path()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardOutput.bytes, hostile + "|");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "something was run by a shell";
}

TEST(ProcessRunner, RequestsThatCannotStartGiveASpawnError) {
  TempFolder folder;
  struct Case {
    const char* what;
    ProcessRequest request;
    std::errc error;
  };
  const std::vector<Case> cases = {
      {"unknown name", {.arguments = {"tovix-no-such-program"}}, std::errc::no_such_file_or_directory},
      {"missing path", {.arguments = {(folder / "missing").string()}}, std::errc::no_such_file_or_directory},
      {"not executable", {.arguments = {folder.path().string()}}, std::errc::permission_denied},
      {"missing folder",
       {.arguments = {"/bin/true"}, .workingFolder = folder / "missing"},
       std::errc::no_such_file_or_directory},
      {"no arguments", {}, std::errc::invalid_argument},
      {"NUL in argument", {.arguments = {"/bin/echo", std::string("a\0b", 3)}}, std::errc::invalid_argument},
      {"bad variable name", {.arguments = {"/bin/true"}, .environment = {{"A=B", "c"}}}, std::errc::invalid_argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = run(c.request);
    EXPECT_EQ(result.spawnError, std::make_error_code(c.error)) << result.spawnError.message();
    EXPECT_FALSE(result.exitCode);
    EXPECT_FALSE(result.terminatingSignal);
  }
}

TEST(ProcessRunner, OutputBeyondTheCapIsDroppedWithoutBlockingTheChild) {
  auto request = shell("head -c 3000000 /dev/zero; printf small >&2");
  request.outputCap = 1000;
  const auto result = run(request);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardOutput.bytes, std::string(1000, '\0'));
  EXPECT_TRUE(result.standardOutput.truncated);
  EXPECT_EQ(result.standardError.bytes, "small");
  EXPECT_FALSE(result.standardError.truncated);
}

TEST(ProcessRunner, StandardInput) {
  // More than a pipe holds, so writing and reading must interleave.
  std::string text(300'000, 'x');
  text += "end";
  EXPECT_EQ(run({.arguments = {"/bin/cat"}, .standardInput = text}).standardOutput.bytes, text);

  // Without input the child reads /dev/null rather than this program's input,
  // which here stays open and silent, so reading it would last until the timeout.
  int silent[2];
  ASSERT_EQ(::pipe(silent), 0);
  const int savedInput = ::dup(STDIN_FILENO);
  ::dup2(silent[0], STDIN_FILENO);
  const auto empty = run({.arguments = {"/bin/cat"}, .timeoutSeconds = 5});
  ::dup2(savedInput, STDIN_FILENO);
  for (const int fd : {savedInput, silent[0], silent[1]}) ::close(fd);
  EXPECT_FALSE(empty.timedOut);
  EXPECT_EQ(empty.exitCode, 0);

  // A child that never reads its input neither blocks nor kills this program.
  const auto ignored = run({.arguments = {"/bin/true"}, .standardInput = std::string(1 << 20, 'y')});
  EXPECT_EQ(ignored.exitCode, 0);
}

TEST(ProcessRunner, WorkingFolderAndEnvironment) {
  TempFolder folder;
  const auto result = run({.arguments = {"/bin/sh", "-c", "pwd; /usr/bin/env"},
                           .workingFolder = folder.path(),
                           .environment = {{"TOVIX_ADDED", "a b=c"}, {"PATH", "/tovix/only"}}});
  const auto& out = result.standardOutput.bytes;
  EXPECT_EQ(out.substr(0, out.find('\n')), std::filesystem::canonical(folder.path()).string());
  EXPECT_THAT(out, HasSubstr("\nTOVIX_ADDED=a b=c\n"));
  EXPECT_THAT(out, HasSubstr("\nPATH=/tovix/only\n"));
  EXPECT_EQ(out.find("\nPATH="), out.rfind("\nPATH=")) << "the inherited PATH was not replaced";
  if (::getenv("HOME") != nullptr) {
    EXPECT_THAT(out, HasSubstr("\nHOME=")) << "the environment was not inherited";
  }
}

TEST(ProcessRunner, ChildSeesOnlyTheStandardDescriptors) {
  const int leaky = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(leaky, 3);
  const auto fd = std::to_string(leaky);
  const auto result = run(shell("[ -e /proc/$$/fd/2 ] && [ ! -e /proc/$$/fd/" + fd + " ]"));
  ::close(leaky);
  EXPECT_EQ(result.exitCode, 0) << "descriptor " << fd << " reached the child";
}

TEST(ProcessRunner, ChildStartsWithSignalsUnblockedEvenWhenTheCallerBlocksThem) {
  ProcessResult result;
  std::thread([&] {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    result = run({.arguments = {"/bin/sleep", "30"}, .timeoutSeconds = 0.2, .killGraceSeconds = 3});
  }).join();
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.terminatingSignal, SIGTERM);
}

TEST(ProcessRunner, TimeoutEndsTheProcessGroup) {
  struct Case {
    const char* what;
    ProcessRequest request;
    int signal;
    std::string out;
  };
  // The shell gets a longer limit so that it has set its trap before SIGTERM
  // comes, even on a busy machine.
  const std::vector<Case> cases = {
      {"plain sleep", {.arguments = {"sleep", "30"}, .timeoutSeconds = 0.2}, SIGTERM, ""},
      {"ignores SIGTERM",
       {.arguments = {"/bin/sh", "-c", "trap '' TERM; printf started; sleep 30"}, .timeoutSeconds = 1},
       SIGKILL,
       "started"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    c.request.killGraceSeconds = 0.2;
    const auto result = run(c.request);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.terminatingSignal, c.signal);
    EXPECT_FALSE(result.exitCode);
    EXPECT_EQ(result.standardOutput.bytes, c.out);
  }
}

// Whether the process ends (or has ended) within `milliseconds`.
bool endsWithin(pid_t pid, int milliseconds) {
  const int fd = ::pidfd_open(pid, 0);
  if (fd < 0) return errno == ESRCH;
  pollfd exited{fd, POLLIN, 0};
  const bool ended = ::poll(&exited, 1, milliseconds) == 1;
  ::close(fd);
  return ended;
}

TEST(ProcessRunner, TimeoutAlsoEndsWhatTheChildStarted) {
  // The background sleep ignores SIGTERM and outlives the shell, which does not.
  const auto result = run({.arguments = {"/bin/sh", "-c", "(trap '' TERM; exec sleep 30) & echo $!; wait"},
                           .timeoutSeconds = 1,
                           .killGraceSeconds = 30});
  ASSERT_TRUE(result.timedOut);
  EXPECT_EQ(result.terminatingSignal, SIGTERM);
  ASSERT_FALSE(result.standardOutput.bytes.empty()) << "the shell did not get as far as starting sleep";
  const pid_t pid = std::stoi(result.standardOutput.bytes);
  EXPECT_TRUE(endsWithin(pid, 1000)) << "sleep " << pid << " survived the timeout";
}

TEST(ProcessRunner, RunsConcurrentlyAndAsynchronously) {
  ManualLoop loop;
  ThreadPool pool(4);
  const ProcessRunner runner;
  std::vector<Outcome<ProcessResult>> results(6);
  for (std::size_t i = 0; i < results.size(); ++i) {
    spawn(loop, runner.runAsync(pool, {.arguments = {"/bin/echo", std::to_string(i)}}),
          [&results, i](Outcome<ProcessResult> outcome) { results[i] = std::move(outcome); });
  }
  auto allReady = [&] { return std::ranges::all_of(results, [](auto& r) { return r.ready(); }); };
  while (!allReady()) loop.runPending();
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].take().standardOutput.bytes, std::to_string(i) + "\n");
  }
}

}  // namespace
}  // namespace tovix::platform
