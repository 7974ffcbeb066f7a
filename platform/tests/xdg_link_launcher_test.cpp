#include "platform/xdg_link_launcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/canned_process_runner.h"

namespace tovix::platform {
namespace {

using ::testing::HasSubstr;
using testing::CannedProcessRunner;

std::optional<std::filesystem::path> installedOpener(std::string_view name) {
  if (name != "xdg-open") return std::nullopt;
  return "/usr/bin/xdg-open";
}

TEST(XdgLinkLauncher, HandsTheLinkOverAsOneArgumentWithoutAShell) {
  const CannedProcessRunner runner(ProcessResult{.exitCode = 0});
  const XdgLinkLauncher launcher(runner, installedOpener);
  const std::string link = "https://example.test/sign in?state=a;b&next=$(reboot)";

  const auto launch = launcher.open(link);

  EXPECT_TRUE(launch.opened);
  EXPECT_EQ(launch.failure, "");
  EXPECT_EQ(runner.lastRequest.arguments, (std::vector<std::string>{"/usr/bin/xdg-open", link}));
  EXPECT_GT(runner.lastRequest.timeoutSeconds, 0);
}

TEST(XdgLinkLauncher, SaysWhyTheLinkDidNotOpen) {
  struct Case {
    const char* name;
    ProcessResult result;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"cannot start", {.spawnError = std::make_error_code(std::errc::permission_denied)}, "xdg-open could not start"},
      {"no handler for the link", {.exitCode = 3}, "exit status 3"},
      {"killed", {.terminatingSignal = 9}, "signal 9"},
      {"hung", {.terminatingSignal = 15, .timedOut = true}, "did not finish in time"},
  };
  for (const auto& c : cases) {
    const CannedProcessRunner runner(c.result);
    const auto launch = XdgLinkLauncher(runner, installedOpener).open("https://example.test/");
    EXPECT_FALSE(launch.opened) << c.name;
    EXPECT_THAT(launch.failure, HasSubstr(c.failure)) << c.name;
  }
}

TEST(XdgLinkLauncher, WithoutTheOpenerNothingRuns) {
  const CannedProcessRunner runner(ProcessResult{.exitCode = 0});
  const auto launch =
      XdgLinkLauncher(runner, [](std::string_view) { return std::nullopt; }).open("https://example.test/");
  EXPECT_FALSE(launch.opened);
  EXPECT_EQ(launch.failure, "xdg-open is not installed");
  EXPECT_TRUE(runner.lastRequest.arguments.empty());
}

}  // namespace
}  // namespace tovix::platform
