#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/account_switch_request.h"
#include "app/deep_link_router.h"
#include "app/desktop_account_context_from_store.h"
#include "app/desktop_sign_out_reset.h"
#include "app/shell_deep_link_actions.h"
#include "app/tests/loopback_browser.h"
#include "app/tests/store_with_overlay_fixture.h"
#include "app/tests/test_web_service_child.h"
#include "app/tovix_desktop_app.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_modal_layer.h"
#include "dashboard/shell/account_switch_card.h"
#include "platform/curl_http_client.h"
#include "platform/testing/recording_link_launcher.h"
#include "store/desktop_setup_record.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/query.h"
#include "ui/views.h"

namespace tovix::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The test accounts' ids as the service's fixtures give them.
constexpr const char* kAda = "acct_ada_7f3c";
constexpr const char* kBea = "acct_bea_2d91";

constexpr ui::Size kDashboardSize{760, 520};

const ui::ViewRenderer& renderer() { return ui::testing::brandRenderer(TOVIX_FONTS_DIR); }

// The service and the HTTP client that reaches it, up before the store that
// sends to them and gone after it.
struct WebServiceSide {
  testing::TestWebServiceChild service;
  platform::CurlHttpClient webRequests;
};

// The store and the application as the program builds them, against the
// stand-in web service in a child process: the browser is the test's, the
// callback comes back through the same router and actions as a link the
// single-instance hand-off delivers.
class StoreSignInRoadTest : protected WebServiceSide, public testing::StoreWithOverlayFixture {
 protected:
  StoreSignInRoadTest() : StoreWithOverlayFixture(service.origin(), &webRequests) {}

  void SetUp() override {
    if (service.pythonMissing()) GTEST_SKIP() << "python3 is not installed";
    ASSERT_TRUE(service.origin()) << service.startFailure();
    app.emplace(appDependencies(opener));
    linkActions.emplace(store->notifications(), [] {}, [this](std::string url) {
      platform::spawn(loop, app->account().handleAuthCallback(std::move(url)));
    });
    links.emplace(*linkActions, loop.clock(), "");
    links->listen(store->notifications(), loop);
  }

  // The sign-in page the application hands the browser.
  std::string signInPage() {
    std::optional<platform::LinkLaunch> launch;
    platform::spawn(loop, app->openSignIn(),
                    [&launch](platform::Outcome<platform::LinkLaunch> outcome) { launch = outcome.take(); });
    settle();
    EXPECT_TRUE(launch && launch->opened) << (launch ? launch->failure : "the sign-in did not finish");
    const auto pages = opener.links();
    return pages.empty() ? "" : pages.back();
  }

  // The browser signs in on a fresh sign-in page as `testAccount`, and the
  // link it is sent back with reaches the running program.
  void signInInBrowserAs(const std::string& testAccount) {
    const auto page = signInPage();
    ASSERT_THAT(page, StartsWith(*service.origin() + "/api/auth/desktop?"));
    const auto callback = testing::LoopbackBrowser(*service.origin()).redirectTarget(page + "&as=" + testAccount);
    ASSERT_TRUE(callback) << "the sign-in page sent the browser nowhere";
    ASSERT_THAT(*callback, StartsWith("tovix://auth?code="));
    links->open({*callback});
    settle();
  }

  // The dashboard with the account-switch card over it while the flow holds
  // a switch; the card's buttons answer the flow.
  ui::View dashboardWithSwitchCard() {
    auto& flow = app->account();
    const ui::Binding<std::optional<AccountSwitchRequest>> pending{[&flow] { return flow.pendingAccountSwitch(); },
                                                                   [](const auto&) {}};
    const auto card = [this, &flow](const AccountSwitchRequest& request) {
      return dashboard::AccountSwitchCard{
          request.currentEmail.value_or(request.currentUserId), request.newSession.email,
          [&flow, request] { flow.cancelAccountSwitch(request); },
          [this, &flow, request] { platform::spawn(loop, flow.confirmAccountSwitch(request)); }}
          .view();
    };
    return dashboard::windowModalLayer(
               dashboard::windowModal<AccountSwitchRequest>(
                   ui::Rectangle().foregroundColor(dashboard::WindowColor::paper), pending,
                   dashboard::WindowModalDismissal::never, [] {}, card))
        .environment(dashboard::windowSnapshotMode, true);
  }

  // Taps `button` on the card the dashboard shows now and lets the answer
  // run its course.
  void answerSwitch(const char* button) {
    const auto tree = renderer().layOut(dashboardWithSwitchCard(), kDashboardSize);
    const auto* answer = tree.find(ui::query::button(button));
    ASSERT_TRUE(answer) << "no \"" << button << "\" on the dashboard";
    ASSERT_TRUE(answer->tap());
    settle();
  }

  // The accounts whose credentials the service unpaired, in order.
  std::vector<std::string> unpairedAccounts() const {
    std::vector<std::string> accounts;
    for (const auto& request : service.requests()) {
      if (request["path"] == "/api/desktop/pair/unpair" && request["status"] == 204) {
        accounts.push_back(request["account"]);
      }
    }
    return accounts;
  }

  // Every request the service refused.
  std::vector<nlohmann::json> refusedRequests() const {
    std::vector<nlohmann::json> refused;
    for (const auto& request : service.requests()) {
      if (request["status"] >= 400) refused.push_back(request);
    }
    return refused;
  }

  bool hasUserFolder(const std::string& userId) const {
    return std::filesystem::is_directory(paths.appDataFolder() / userId);
  }

  platform::testing::RecordingLinkLauncher opener;
  std::optional<TovixDesktopApp> app;
  std::optional<ShellDeepLinkActions> linkActions;
  std::optional<DeepLinkRouter> links;
};

TEST_F(StoreSignInRoadTest, SignsInAsksBeforeSwitchingAndSignsOutRevokingEveryCredential) {
  auto& auth = store->auth();
  auto& flow = app->account();

  signInInBrowserAs("ada");
  ASSERT_TRUE(auth.isSignedIn());
  EXPECT_EQ(auth.userId(), kAda);
  EXPECT_EQ(auth.userEmail(), "ada@example.com");
  EXPECT_TRUE(hasUserFolder(kAda));

  signInInBrowserAs("bea");
  ASSERT_TRUE(flow.pendingAccountSwitch()) << "another account waits for the user's answer";
  EXPECT_EQ(flow.pendingAccountSwitch()->currentEmail, "ada@example.com");
  EXPECT_EQ(flow.pendingAccountSwitch()->newSession.email, "bea@example.com");
  EXPECT_EQ(auth.userId(), kAda);
  const std::filesystem::path png = std::string(TOVIX_SNAPSHOT_DIR) + "/account_switch_over_dashboard.png";
  EXPECT_FALSE(ui::testing::writeSnapshot(renderer(), dashboardWithSwitchCard(), kDashboardSize, png, 2).isNull());
  EXPECT_THAT(unpairedAccounts(), IsEmpty());

  answerSwitch("Keep current");
  EXPECT_FALSE(flow.pendingAccountSwitch());
  EXPECT_EQ(auth.userId(), kAda);
  EXPECT_THAT(unpairedAccounts(), ElementsAre(kBea)) << "the declined credential is revoked at once";

  signInInBrowserAs("bea");
  ASSERT_TRUE(flow.pendingAccountSwitch());
  answerSwitch("Switch account");
  EXPECT_FALSE(flow.pendingAccountSwitch());
  EXPECT_EQ(auth.userId(), kBea);
  EXPECT_EQ(auth.userEmail(), "bea@example.com");
  EXPECT_TRUE(hasUserFolder(kBea));
  EXPECT_THAT(unpairedAccounts(), ElementsAre(kBea, kAda)) << "the replaced credential is revoked";

  store->appDefaults().set(store::DesktopSetupRecord::kHasCompletedOnboardingKey, true);
  auto account = desktopAccountContextFromStore(*store, loop, loop.clock());
  platform::spawn(loop, DesktopSignOutReset::run(account, false));
  settle();
  EXPECT_FALSE(auth.isSignedIn());
  EXPECT_THAT(unpairedAccounts(), ElementsAre(kBea, kAda, kBea));
  EXPECT_FALSE(store->appDefaults().boolValue(store::DesktopSetupRecord::kHasCompletedOnboardingKey))
      << "the onboarding starts over";
  EXPECT_EQ(store->accountStorage().accountDatabaseUserId(), std::nullopt);

  EXPECT_THAT(refusedRequests(), IsEmpty());
}

}  // namespace
}  // namespace tovix::app
