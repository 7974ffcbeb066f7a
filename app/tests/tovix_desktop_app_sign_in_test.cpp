#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "account/auth_service_client.h"
#include "app/tests/store_with_overlay_fixture.h"
#include "app/tovix_desktop_app.h"
#include "platform/testing/canned_process_runner.h"
#include "platform/testing/recording_link_launcher.h"
#include "platform/xdg_link_launcher.h"

namespace tovix::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The application over a store whose settings name `origin` as the web
// service, opening links with `links`.
class SignInApp : public testing::StoreWithOverlayFixture {
 protected:
  explicit SignInApp(std::optional<std::string> origin) : StoreWithOverlayFixture(std::move(origin)) {}

  platform::LinkLaunch openSignIn(const platform::LinkLauncher& launcher) {
    TovixDesktopApp app(appDependencies(launcher));
    std::optional<platform::LinkLaunch> launch;
    platform::spawn(loop, app.openSignIn(),
                    [&launch](platform::Outcome<platform::LinkLaunch> outcome) { launch = outcome.take(); });
    settle();
    return launch.value();
  }

  platform::testing::RecordingLinkLauncher browser;
};

struct UnusableOrigin {
  const char* name;
  std::optional<std::string> origin;
  const char* failure;
};

class SignInWithoutAServiceTest : public SignInApp, public ::testing::WithParamInterface<UnusableOrigin> {
 protected:
  SignInWithoutAServiceTest() : SignInApp(GetParam().origin) {}
};

TEST_P(SignInWithoutAServiceTest, OpensNothingAndSaysWhy) {
  const auto launch = openSignIn(browser);
  EXPECT_FALSE(launch.opened);
  EXPECT_EQ(launch.failure, GetParam().failure);
  EXPECT_TRUE(browser.links().empty());
}

INSTANTIATE_TEST_SUITE_P(Origins, SignInWithoutAServiceTest,
                         ::testing::Values(UnusableOrigin{"none", std::nullopt,
                                                          account::AuthServiceClient::kNoOriginError},
                                           UnusableOrigin{"empty", "", account::AuthServiceClient::kNoOriginError},
                                           UnusableOrigin{"plain http to another host", "http://web.example",
                                                          account::AuthServiceClient::kBadOriginError},
                                           UnusableOrigin{"with a path", "https://web.example/app",
                                                          account::AuthServiceClient::kBadOriginError}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

class SignInTest : public SignInApp {
 protected:
  SignInTest() : SignInApp("https://web.example") {}
};

TEST_F(SignInTest, HandsTheSignInPageToTheBrowser) {
  const auto launch = openSignIn(browser);

  EXPECT_TRUE(launch.opened);
  const auto pages = browser.links();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages.front();
  EXPECT_THAT(page, StartsWith("https://web.example/api/auth/desktop?device="));
  EXPECT_THAT(page, HasSubstr("&state="));
  EXPECT_THAT(page, HasSubstr("&code_challenge="));
}

TEST_F(SignInTest, ABrowserThatCannotStartIsTheCallersFailure) {
  const platform::testing::CannedProcessRunner runner(
      platform::ProcessResult{.spawnError = std::make_error_code(std::errc::no_such_file_or_directory)});
  const platform::XdgLinkLauncher xdgOpen(runner, [](std::string_view) { return "/usr/bin/xdg-open"; });

  const auto launch = openSignIn(xdgOpen);

  EXPECT_FALSE(launch.opened);
  EXPECT_THAT(launch.failure, HasSubstr("xdg-open could not start"));
  EXPECT_THAT(runner.lastRequest.arguments.at(1), StartsWith("https://web.example/api/auth/desktop?"));
}

}  // namespace
}  // namespace tovix::app
