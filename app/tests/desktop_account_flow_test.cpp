#include "app/desktop_account_flow.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/pending_sign_in_store.h"
#include "account/testing/auth_service_fixture.h"
#include "app/desktop_sign_out_reset.h"

namespace tovix::app {
namespace {

using account::AuthCallbackFailure;
using account::testing::kCredential;

std::string profileBody(const std::string& id) {
  return nlohmann::json{{"profile", {{"id", id}, {"email", id + "@example.com"}}}}.dump();
}

// The account flow over an AuthService with fakes, recording what it asks
// of the storage, the overlay and the window.
class DesktopAccountFlowTest : public account::testing::AuthServiceFixture {
 protected:
  DesktopAccountFlowTest() {
    defaults->set(diagnostics::AnalyticsService::optInKey, true);
    analytics.start();
    seam.teardownMascot = [this] { calls.push_back("teardown"); };
    seam.clearOnboardingMascotState = [this] { calls.push_back("clear onboarding"); };
  }

  DesktopAccountContext context() {
    return {.auth = *auth,
                    .analytics = analytics,
                    .clock = loop.clock(),
                    .main = loop,
                    .notifications = notifications,
                    .overlay = seam,
                    .webHost = "service.example",
                    .prepareAccountStorageAfterSignIn = [this](std::string userId) -> platform::Task<bool> {
                      calls.push_back("prepare " + userId);
                      co_return true;
                    },
                    .rebindAccountStorageForAccountSwitch =
                        [this](const std::optional<std::string>& from, const std::string& to, bool markComplete) {
                          calls.push_back("rebind " + from.value_or("-") + " " + to +
                                          (markComplete ? " complete" : ""));
                          return true;
                        },
                    .resetDesktopOnboardingAfterSignOut =
                        [this](const std::optional<std::string>& from, bool clear) {
                          calls.push_back("reset " + from.value_or("-") + (clear ? " clear" : ""));
                        },
                    .desktopSetupCompletedVersion = [this](const std::optional<std::string>&) { return setupVersion; }};
  }

  void makeFlow() {
    auth = makeService();
    flow.emplace(DesktopAccountFlow::Dependencies{
        .account = context(),
        .showMessage = [this](dashboard::WindowMessage message) { messages.push_back(std::move(message)); },
        .showDashboard = [this] { calls.push_back("dashboard"); }});
  }

  // Delivers a callback for the pending sign-in that the service answers for `userId`.
  void deliverCallback(const std::string& userId) {
    ASSERT_TRUE(auth->signInURL().url);
    const auto state = *defaults->string(account::PendingSignInStore::kStateKey);
    http.reply = platform::HttpClientResponse{200, profileBody(userId)};
    run(flow->handleAuthCallback("tovix://auth?code=c1&state=" + state));
  }

  // "<operation> <reason>" of the last operational error recorded.
  std::string lastRecordedFailure() const {
    if (sink.exceptions.empty()) return "";
    const auto& last = sink.exceptions.back();
    return last.value("operation", "") + " " + last.value("reason", "");
  }

  std::vector<nlohmann::json> signedInEvents() const { return sink.propertiesOf("desktop_signed_in"); }

  store::OverlaySeam seam;
  std::unique_ptr<account::AuthService> auth;
  std::optional<DesktopAccountFlow> flow;
  std::vector<std::string> calls;
  std::vector<dashboard::WindowMessage> messages;
  std::int64_t setupVersion = 0;
};

TEST_F(DesktopAccountFlowTest, EveryCallbackFailureShowsItsMessageAndRecordsItsReason) {
  struct Case {
    AuthCallbackFailure failure;
    const char* reason;
    const char* message;
  };
  const std::vector<Case> cases{
      {AuthCallbackFailure::invalidURL, "invalid_url",
       "Tovix received an unexpected sign-in link. Try signing in again from the desktop app."},
      {AuthCallbackFailure::missingCodeOrState, "missing_code",
       "The browser did not return a complete sign-in response. Try signing in again from the desktop app."},
      {AuthCallbackFailure::stateMismatch, "state_mismatch",
       "This sign-in link expired or does not match the desktop app. Click Sign in in Tovix again, then finish in "
       "the new browser tab."},
      {AuthCallbackFailure::exchangeRejected, "exchange_rejected",
       "This one-time sign-in link expired or was already used. Start sign-in again from Tovix."},
      {AuthCallbackFailure::networkUnavailable, "network",
       "Tovix could not reach service.example to finish sign-in. Check your connection and open the link again."},
      {AuthCallbackFailure::secureStorageUnavailable, "keychain",
       "Tovix could not securely save this sign-in on your Mac. Check Keychain access and try again."},
  };
  makeFlow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    messages.clear();
    calls.clear();
    flow->showAuthCallbackFailure(c.failure);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Could not connect your Tovix account");
    EXPECT_EQ(messages[0].message, c.message);
    EXPECT_EQ(messages[0].dismissLabel, "OK");
    EXPECT_EQ(lastRecordedFailure(), std::string("auth_callback ") + c.reason);
    // The same error is recorded once an hour.
    loop.advance(diagnostics::AnalyticsService::operationalErrorInterval);
    EXPECT_EQ(calls, std::vector<std::string>{"dashboard"});
  }
}

TEST_F(DesktopAccountFlowTest, ACallbackWithoutStateIsReportedAsMissingCode) {
  makeFlow();
  run(flow->handleAuthCallback("tovix://auth?code=c1"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].message->find("did not return a complete sign-in response"), std::string::npos);
  EXPECT_FALSE(auth->isSignedIn());
}

TEST_F(DesktopAccountFlowTest, ASignedOutDesktopCommitsAndPreparesTheAccountsStorage) {
  makeFlow();
  deliverCallback("user-2");
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->userId(), "user-2");
  EXPECT_EQ(calls, std::vector<std::string>{"prepare user-2"});
  ASSERT_EQ(signedInEvents().size(), 1u);
  EXPECT_EQ(signedInEvents()[0].at("account_switched"), false);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DesktopAccountFlowTest, TheSameAccountCommitsAgainOnceProtectedOperationsEnd) {
  storeSession();
  makeFlow();
  ASSERT_TRUE(auth->beginProtectedDesktopOperation());
  ASSERT_TRUE(auth->signInURL().url);
  const auto state = *defaults->string(account::PendingSignInStore::kStateKey);
  http.reply = platform::HttpClientResponse{200, profileBody("user-1")};
  const auto done = start(flow->handleAuthCallback("tovix://auth?code=c1&state=" + state));
  loop.advance(3);
  settle();
  EXPECT_FALSE(done->ready());
  EXPECT_EQ(credentials.readActiveCredential(), kCredential);

  auth->endProtectedDesktopOperation();
  loop.advance(0.05);
  settle();
  ASSERT_TRUE(done->ready());
  EXPECT_NE(credentials.readActiveCredential(), kCredential);
  EXPECT_FALSE(flow->pendingAccountSwitch()) << "no question for the same account";
  EXPECT_EQ(calls, std::vector<std::string>{"prepare user-1"});
}

TEST_F(DesktopAccountFlowTest, ANewCredentialThatCannotBeStoredIsReported) {
  makeFlow();
  secrets.refusedServices.insert(credentials.activeService());
  deliverCallback("user-2");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Could not save your account");
  EXPECT_EQ(messages[0].message,
            "Tovix could not store the Desktop credential securely on this Mac. Try signing in again.");
  EXPECT_EQ(lastRecordedFailure(), "account_save keychain");
  EXPECT_TRUE(signedInEvents().empty());
  EXPECT_TRUE(calls.empty()) << "the storage is not touched";
}

TEST_F(DesktopAccountFlowTest, AnotherAccountWaitsForTheAnswer) {
  storeSession();
  makeFlow();
  deliverCallback("user-2");
  ASSERT_TRUE(flow->pendingAccountSwitch());
  const auto request = *flow->pendingAccountSwitch();
  EXPECT_EQ(request.currentUserId, "user-1");
  EXPECT_EQ(request.currentEmail, "old@example.com");
  EXPECT_EQ(request.id(), "user-2");
  EXPECT_EQ(auth->userId(), "user-1");
  EXPECT_EQ(calls, std::vector<std::string>{"dashboard"});

  http.requests.clear();
  http.reply = platform::HttpClientResponse{204, ""};
  flow->cancelAccountSwitch(request);
  settle();
  EXPECT_FALSE(flow->pendingAccountSwitch());
  EXPECT_EQ(auth->userId(), "user-1");
  ASSERT_EQ(http.requests.size(), 1u) << "the browser account's credential is revoked at once";
  EXPECT_EQ(*http.requests[0].header("Authorization"), "Bearer " + request.newSession.credential);
  EXPECT_TRUE(credentials.loadRevocations().empty());
}

TEST_F(DesktopAccountFlowTest, ConfirmingASwitchMovesEverythingToTheNewAccount) {
  struct Case {
    std::int64_t setupVersion;
    const char* rebind;
  };
  for (const auto& c : {Case{4, "rebind user-1 user-2 complete"}, Case{3, "rebind user-1 user-2"}}) {
    SCOPED_TRACE(c.setupVersion);
    storeSession();
    setupVersion = c.setupVersion;
    makeFlow();
    deliverCallback("user-2");
    calls.clear();
    int dismissals = 0;
    const auto observer = notifications.addObserver(
        DesktopAccountContext::kDismissSettingsNotification, loop, [&](const platform::Notification& note) {
          EXPECT_EQ(note.userInfo.at("entrypoint"), "account_switch");
          ++dismissals;
        });
    http.reply = platform::HttpClientResponse{204, ""};
    run(flow->confirmAccountSwitch(*flow->pendingAccountSwitch()));
    settle();
    notifications.removeObserver(observer);

    EXPECT_FALSE(flow->pendingAccountSwitch());
    EXPECT_EQ(auth->userId(), "user-2");
    EXPECT_EQ(calls, (std::vector<std::string>{"teardown", "clear onboarding", c.rebind}));
    EXPECT_EQ(signedInEvents().back().at("account_switched"), true);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(credentials.loadRevocations().empty()) << "the replaced credential was revoked";
  }
}

TEST_F(DesktopAccountFlowTest, ASwitchThatFailsIsReportedAndRebindsNothing) {
  storeSession();
  makeFlow();
  deliverCallback("user-2");
  calls.clear();
  secrets.refusedServices.insert(credentials.activeService());
  run(flow->confirmAccountSwitch(*flow->pendingAccountSwitch()));
  EXPECT_FALSE(flow->pendingAccountSwitch()) << "the card closes";
  EXPECT_EQ(auth->userId(), "user-1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Could not switch accounts");
  EXPECT_EQ(messages[0].message, "Tovix could not store the new Desktop account securely on this Mac. Try again.");
  EXPECT_EQ(lastRecordedFailure(), "account_switch keychain");
  EXPECT_TRUE(calls.empty());
}

TEST_F(DesktopAccountFlowTest, SignOutResetsTheOnboardingOnlyOnceSignedOut) {
  struct Case {
    const char* name;
    bool refuse;
    std::vector<std::string> calls;
  };
  for (const auto& c : {Case{"signed out", false, {"teardown", "clear onboarding", "reset user-1 clear"}},
                        Case{"credential kept", true, {"teardown", "clear onboarding"}}}) {
    SCOPED_TRACE(c.name);
    secrets.refuseRemoves = false;
    storeSession();
    makeFlow();
    calls.clear();
    secrets.refuseRemoves = c.refuse;
    http.reply = platform::HttpClientResponse{204, ""};
    auto account = context();
    run(DesktopSignOutReset::run(account, true));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(auth->isSignedIn(), c.refuse);
  }
}

}  // namespace
}  // namespace tovix::app
