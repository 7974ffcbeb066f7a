#include "hook-sender/run_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/temp_folder.h"

namespace tovix::hook_sender {
namespace {

using namespace std::chrono_literals;

TEST(RunLog, LineNamesTimeSourceHookAndOutcome) {
  const auto time = std::chrono::system_clock::time_point(1'700'000'000'123ms);
  EXPECT_EQ(RunLog::line(time, "codex-cli", "PermissionRequest", RunOutcome{.exitCode = 2, .status = 403}, 17ms),
            "2023-11-14T22:13:20.123Z source=codex-cli hook=PermissionRequest status=403 exit=2 ms=17");
  EXPECT_EQ(RunLog::line(time, std::nullopt, "Stop\n2000-01-01 forged " + std::string(100, 'x'),
                         RunOutcome::failed("cannot connect to 127.0.0.1:9: Connection refused"), 3ms),
            "2023-11-14T22:13:20.123Z source=- hook=Stop?2000-01-01?forged?" + std::string(41, 'x') +
                " status=0 exit=1 ms=3 error=cannot connect to 127.0.0.1:9: Connection refused");
}

TEST(RunLog, CreatesAPrivateFolderAndFileAndAppends) {
  platform::testing::TempFolder home;
  const auto runtime = home / ".tovix-desktop";
  RunLog log(runtime.string());
  log.append("first");
  log.append("second");
  EXPECT_EQ(platform::testing::fileText(log.path()), "first\nsecond\n");
  struct stat info{};
  ASSERT_EQ(::stat(runtime.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(log.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RunLog, MovesAFullLogAsideKeepingOnlyOneOldLog) {
  platform::testing::TempFolder home;
  RunLog log(home.path().string());
  const std::string full(RunLog::kMaxBytes - 4, 'a');
  std::ofstream(log.path() + ".1") << "oldest";
  std::ofstream(log.path()) << full;

  log.append("ok");  // still fits: 4 bytes left, "ok\n" takes 3
  EXPECT_EQ(platform::testing::fileText(log.path()), full + "ok\n");

  log.append("next");
  EXPECT_EQ(platform::testing::fileText(log.path()), "next\n");
  EXPECT_EQ(platform::testing::fileText(log.path() + ".1"), full + "ok\n");
}

}  // namespace
}  // namespace tovix::hook_sender
