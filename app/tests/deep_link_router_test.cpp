#include "app/deep_link_router.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "platform/testing/captured_log.h"

namespace tovix::app {
namespace {

constexpr const char* kPrefix = "tvx_";

// Records every action as one line, in order.
class RecordingActions final : public DeepLinkActions {
 public:
  void forwardTovixUrl(const std::string& url) override { calls.push_back("forward " + url); }
  void showDashboard() override { calls.push_back("dashboard"); }
  void showMascotsTab() override { calls.push_back("mascots tab"); }
  void startDesktopAuthorization(const DesktopAuthorizationDeepLink& link) override {
    calls.push_back("authorize " + link.code + (link.play ? " play" : ""));
  }
  void startSignInCallback(const platform::UrlComponents& url) override { calls.push_back("sign in " + url.text()); }

  std::vector<std::string> calls;
};

class DeepLinkRouterTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  RecordingActions actions;
  DeepLinkRouter router{actions, clock, kPrefix};
  platform::testing::CapturedLog log;
};

struct RouteCase {
  std::string url;
  std::vector<std::string> calls;
  // The last console line; none when the link writes none.
  std::optional<std::string> lastLine;
};

class DeepLinkRouting : public DeepLinkRouterTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(DeepLinkRouting, RoutesEachLinkToItsFlowOnly) {
  router.handle(GetParam().url);
  EXPECT_EQ(actions.calls, GetParam().calls) << GetParam().url;
  const auto& expected = GetParam().lastLine;
  if (!expected) {
    EXPECT_TRUE(log.lines().empty()) << GetParam().url;
  } else {
    ASSERT_FALSE(log.lines().empty()) << GetParam().url;
    EXPECT_EQ(log.lines().back(), "[tovix-desktop] " + *expected) << GetParam().url;
  }
}

const std::string kLongestCode = "tvx_" + std::string(124, 'a');

INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkRouting,
    ::testing::Values(
        RouteCase{"tovix://auth?code=c&state=s",
                  {"sign in tovix://auth?code=c&state=s"},
                  "handleTovixURL tovix://auth?code=[redacted]&state=[redacted]"},
        RouteCase{"tovix://open?code=tvx_abc", {"authorize tvx_abc"}, "handleTovixURL tovix://open?code=[redacted]"},
        RouteCase{"tovix-dev://open?code=tvx_abc&play=true",
                  {"authorize tvx_abc play"},
                  "handleTovixURL tovix-dev://open?code=[redacted]&play=true"},
        RouteCase{"tovix://open?play=1&code=tvx_abc&code=tvx_other",
                  {"authorize tvx_abc play"},
                  "handleTovixURL tovix://open?play=1&code=[redacted]&code=[redacted]"},
        RouteCase{"tovix://open?code=tvx_abc&play=yes",
                  {"authorize tvx_abc"},
                  "handleTovixURL tovix://open?code=[redacted]&play=yes"},
        RouteCase{"tovix://open?code=tvx%5Fabc", {"authorize tvx_abc"}, "handleTovixURL tovix://open?code=[redacted]"},
        RouteCase{"tovix://open?code=" + kLongestCode,
                  {"authorize " + kLongestCode},
                  "handleTovixURL tovix://open?code=[redacted]"},
        RouteCase{"tovix://install/marketplace?token=tvx_m&play=1",
                  {"authorize tvx_m play"},
                  "handleTovixURL tovix://install/marketplace?token=[redacted]&play=1"},
        RouteCase{"tovix://install/marketplace/extra?token=tvx_m",
                  {"authorize tvx_m"},
                  "handleTovixURL tovix://install/marketplace/extra?token=[redacted]"},
        RouteCase{"tovix://billing", {"dashboard", "mascots tab"}, "billing link opens the Mascot page"},
        RouteCase{"tovix-dev://trial/anything?x=1", {"dashboard", "mascots tab"}, "trial link opens the Mascot page"},
        RouteCase{
            "tovix://install/other?token=tvx_m", {"dashboard", "mascots tab"}, "install link opens the Mascot page"},
        RouteCase{"tovix://install/marketplace?token=bad",
                  {"dashboard", "mascots tab"},
                  "install link opens the Mascot page"},
        RouteCase{"tovix://install/marketplace?code=tvx_m",
                  {"dashboard", "mascots tab"},
                  "install link opens the Mascot page"},
        RouteCase{"tovix://open?code=abc", {}, "ignoring malformed secure deep link"},
        RouteCase{"tovix://open?code=tvx_" + std::string(125, 'a'), {}, "ignoring malformed secure deep link"},
        RouteCase{"tovix://open?token=tvx_abc", {}, "ignoring malformed secure deep link"},
        RouteCase{"tovix://open?code=tvx_a%2Fb", {}, "ignoring malformed secure deep link"},
        RouteCase{"tovix://open?code=tvx_a%3B%20rm", {}, "ignoring malformed secure deep link"},
        RouteCase{"tovix://Auth?code=c&state=s", {}, "ignoring Tovix URL with unknown host"},
        RouteCase{"tovix://launch?path=/bin/sh", {}, "ignoring Tovix URL with unknown host"},
        RouteCase{"tovix:///etc/passwd", {}, "ignoring Tovix URL with unknown host"},
        RouteCase{"tovix:open?code=tvx_abc", {}, "ignoring Tovix URL with unknown host"},
        RouteCase{"tovix://install/../../etc/passwd", {}, "ignoring malformed Tovix URL tovix://nil"},
        RouteCase{"tovix://auth?code=%00&state=s", {}, "ignoring malformed Tovix URL tovix://nil"},
        RouteCase{"tovix://auth?code=" + std::string(platform::UrlComponents::kMaxLength, 'c'),
                  {},
                  "ignoring malformed Tovix URL tovix://nil"},
        RouteCase{"file:///etc/passwd", {}, std::nullopt}, RouteCase{"TOVIX://auth?code=c", {}, std::nullopt},
        RouteCase{"https://example.com/?code=c", {}, std::nullopt}, RouteCase{"tovix-devx://billing", {}, std::nullopt},
        RouteCase{"no scheme at all", {}, std::nullopt}));

TEST_F(DeepLinkRouterTest, DropsTheSameUrlWithinTwoSecondsOfItsFirstHandling) {
  const std::string url = "tovix://billing";
  std::vector<bool> handled;
  for (const double at : {0.0, 0.3, 1.5, 2.0, 2.5, 3.0, 4.5, 5.0001}) {
    clock.setNow(1'000.0 + at);
    const auto before = actions.calls.size();
    router.handle(url);
    handled.push_back(actions.calls.size() > before);
  }
  // Handled at 0; the entry from 0 stays up to 2.0 inclusive; handled again at
  // 2.5, whose entry then keeps out 3.0 and 4.5.
  EXPECT_EQ(handled, (std::vector<bool>{true, false, false, false, true, false, false, true}));
  EXPECT_TRUE(log.contains("[tovix-desktop] ignored duplicate Tovix URL delivery"));
}

TEST_F(DeepLinkRouterTest, WithoutTheServicesCodePrefixNoAuthorizationLinkIsTaken) {
  DeepLinkRouter unconfigured{actions, clock, ""};
  unconfigured.handle("tovix://open?code=anything");
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(DeepLinkRouterTest, TellsUrlsApartByTheirExactText) {
  router.handle("tovix://auth?code=c&state=s");
  router.handle("tovix://auth?state=s&code=c");
  router.handle("tovix-dev://auth?code=c&state=s");
  EXPECT_EQ(actions.calls.size(), 3u);
}

TEST_F(DeepLinkRouterTest, OpenForwardsOnlyOurSchemesAndAlwaysShowsTheDashboard) {
  router.open({"https://example.com/?code=c", "tovix://auth?code=c", "tovix-dev://billing", "file:///etc/passwd"});
  router.open({});
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"forward tovix://auth?code=c", "forward tovix-dev://billing",
                                                     "dashboard", "dashboard"}));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "[tovix-desktop] AppDelegate.open received 4 URL(s): https://example.com/?code=[redacted], "
                "tovix://auth?code=[redacted], tovix-dev://billing, file:///etc/passwd",
                "[tovix-desktop] AppDelegate.open received 0 URL(s): "}));
}

TEST_F(DeepLinkRouterTest, RoutesTheLinksForwardedOnTheNotificationsWhileItListens) {
  platform::ManualLoop loop;
  platform::NotificationCenter notifications;
  const auto forward = [&](nlohmann::json info) {
    notifications.post(DeepLinkRouter::kForwardedUrlNotification, std::move(info));
    loop.runPending();
  };
  {
    DeepLinkRouter listening(actions, clock, kPrefix);
    forward({{"url", "tovix://billing"}});
    EXPECT_TRUE(actions.calls.empty()) << "not listening yet";

    listening.listen(notifications, loop);
    forward({{"url", "tovix://billing"}});
    forward({{"url", 42}});
    forward(nlohmann::json::object());
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"dashboard", "mascots tab"}));
  }
  forward({{"url", "tovix://trial"}});
  EXPECT_EQ(actions.calls.size(), 2u) << "a router that is gone routes nothing";
}

TEST_F(DeepLinkRouterTest, NoConsoleLineShowsACredential) {
  for (const std::string url : {"tovix://auth?code=SECRET1&state=SECRET2", "tovix://open?code=tvx_SECRET3",
                                "tovix://open?code=SECRET4", "tovix://install/marketplace?token=tvx_SECRET5",
                                "tovix://auth?code=SECRET6%00", "tovix://Auth?state=SECRET7"}) {
    router.handle(url);
    router.open({url});
  }
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
}  // namespace tovix::app
