#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/auth_service.h"
#include "account/desktop_client_metadata.h"
#include "account/pending_sign_in_store.h"
#include "account/testing/auth_service_fixture.h"

namespace tovix::account {
namespace {

using testing::kCredential;
using testing::kDeviceId;

constexpr const char* kNewCredential = "tovix_fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

std::string profileBody(const std::string& id, const std::string& email) {
  return nlohmann::json{{"profile",
                         {{"id", id},
                          {"email", email},
                          {"name", "Ada"},
                          {"name_source", "user"},
                          {"can_set_display_name", true},
                          {"avatar_url", "https://cdn.example/ada.png"}}}}
      .dump();
}

PendingSession sessionFor(const std::string& userId, const std::string& credential = kNewCredential) {
  return {.credential = credential, .userId = userId, .email = userId + "@example.com", .nameSource = "none"};
}

class AuthServiceCallbackTest : public testing::AuthServiceFixture {
 protected:
  // Starts a sign-in; the state its callback must carry.
  std::string startSignIn(AuthService& service) {
    EXPECT_TRUE(service.signInURL().url);
    return *defaults->string(PendingSignInStore::kStateKey);
  }

  static std::string callback(const std::string& state, const std::string& code = "one-time") {
    return "tovix://auth?code=" + code + "&state=" + state;
  }

  AuthCallbackResult evaluate(AuthService& service, const std::string& url) {
    return run(service.evaluatePendingSession(url));
  }

  static std::optional<AuthCallbackFailure> failureOf(const AuthCallbackResult& result) {
    if (const auto* failure = std::get_if<AuthCallbackFailure>(&result)) return *failure;
    return std::nullopt;
  }

  std::string sentCode() const { return nlohmann::json::parse(http.requests.back().body).at("code"); }
};

TEST_F(AuthServiceCallbackTest, CallbacksAreCheckedBeforeAnythingIsSent) {
  struct Case {
    std::string url;
    std::optional<AuthCallbackFailure> failure;
    // The code sent when the callback is exchanged.
    std::string code;
  };
  const auto F = [](AuthCallbackFailure failure) { return std::optional(failure); };
  const std::vector<Case> cases{
      {"tovix://auth?code=c1&state={state}", std::nullopt, "c1"},
      {"tovix-dev://auth?code=c1&state={state}", std::nullopt, "c1"},
      {"tovix://auth?code=&state={state}", std::nullopt, ""},
      {"tovix://auth?code=first&code=second&state={state}", std::nullopt, "first"},
      {"tovix://auth?state={state}&code=a%2Bb", std::nullopt, "a+b"},
      {"TOVIX://auth?code=c1&state={state}", F(AuthCallbackFailure::invalidURL)},
      {"https://auth?code=c1&state={state}", F(AuthCallbackFailure::invalidURL)},
      {"tovix://open?code=c1&state={state}", F(AuthCallbackFailure::invalidURL)},
      {"tovix:auth?code=c1&state={state}", F(AuthCallbackFailure::invalidURL)},
      {"tovix://auth?code=c 1&state={state}", F(AuthCallbackFailure::invalidURL)},
      {"tovix://auth?state={state}", F(AuthCallbackFailure::missingCodeOrState)},
      {"tovix://auth?code=c1", F(AuthCallbackFailure::missingCodeOrState)},
      {"tovix://auth?code&state={state}", F(AuthCallbackFailure::missingCodeOrState)},
      {"tovix://auth?code=c1&state=other", F(AuthCallbackFailure::stateMismatch)},
      {"tovix://auth?code=c1&state=other&state={state}", F(AuthCallbackFailure::stateMismatch)},
  };
  for (const auto& c : cases) {
    const auto service = makeService();
    const auto state = startSignIn(*service);
    auto url = c.url;
    if (const auto at = url.find("{state}"); at != std::string::npos) url.replace(at, 7, state);
    SCOPED_TRACE(c.url);
    http.requests.clear();
    http.reply = platform::HttpClientResponse{200, profileBody("user-2", "ada@example.com")};

    const auto result = evaluate(*service, url);
    EXPECT_EQ(failureOf(result), c.failure);
    if (c.failure) {
      EXPECT_TRUE(http.requests.empty());
      EXPECT_EQ(defaults->string(PendingSignInStore::kStateKey), state) << "the sign-in can still finish";
    } else {
      ASSERT_EQ(http.requests.size(), 1u);
      EXPECT_EQ(sentCode(), c.code);
      EXPECT_FALSE(defaults->string(PendingSignInStore::kStateKey)) << "a finished sign-in is forgotten";
    }
    EXPECT_FALSE(logged(state));
    service->clearPendingSignInState();
  }
}

TEST_F(AuthServiceCallbackTest, WithoutAPendingSignInEveryCallbackIsAMismatch) {
  const auto service = makeService();
  EXPECT_EQ(failureOf(evaluate(*service, callback("any"))), AuthCallbackFailure::stateMismatch);

  const auto state = startSignIn(*service);
  ASSERT_TRUE(credentials.deletePendingVerifier());
  const auto restarted = makeService();
  EXPECT_EQ(failureOf(evaluate(*restarted, callback(state))), AuthCallbackFailure::exchangeRejected)
      << "nothing to exchange without the verifier";
  EXPECT_TRUE(http.requests.empty());
}

TEST_F(AuthServiceCallbackTest, TheExchangeSendsTheSignInsSecretsUnsigned) {
  storeSession();
  const auto service = makeService();
  const auto state = startSignIn(*service);
  const auto verifier = *credentials.readPendingVerifier();
  const auto pendingCredential = *credentials.readPendingLoginCredential();
  http.reply = platform::HttpClientResponse{200, profileBody("user-2", "ada@example.com")};

  const auto restarted = makeService();
  const auto result = evaluate(*restarted, callback(state, "c1"));
  ASSERT_FALSE(failureOf(result));

  ASSERT_EQ(http.requests.size(), 1u);
  const auto& request = http.requests.front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://service.example/api/desktop/auth/exchange");
  EXPECT_EQ(request.timeoutSeconds, 15);
  EXPECT_EQ(*request.header("Content-Type"), "application/json");
  EXPECT_FALSE(request.header("Authorization")) << "the active session does not sign an exchange";
  EXPECT_EQ(nlohmann::json::parse(request.body),
            (nlohmann::json{{"code", "c1"},
                            {"device_id", kDeviceId},
                            {"code_verifier", verifier},
                            {"credential", pendingCredential},
                            {"client_version", DesktopClientMetadata::version()},
                            {"client_build", DesktopClientMetadata::build()},
                            {"capabilities", {"desktop_authorization_v1", "mascot_delivery_v1", "owned_mascots_v1"}}}));

  EXPECT_EQ(std::get<PendingSession>(result), (PendingSession{.credential = pendingCredential,
                                                              .userId = "user-2",
                                                              .email = "ada@example.com",
                                                              .name = "Ada",
                                                              .nameSource = "user",
                                                              .canSetDisplayName = true,
                                                              .needsDisplayName = false,
                                                              .avatarURLString = "https://cdn.example/ada.png"}));
  EXPECT_EQ(restarted->userId(), "user-1") << "nothing is committed yet";
  EXPECT_FALSE(logged(verifier) || logged(pendingCredential) || logged("c1"));
}

TEST_F(AuthServiceCallbackTest, OnlyAReadable200ExchangesTheCode) {
  struct Case {
    const char* name;
    testing::Reply reply;
    std::optional<AuthCallbackFailure> failure;
  };
  const auto profile = profileBody("user-2", "ada@example.com");
  for (const auto& c : {Case{"200", platform::HttpClientResponse{200, profile}, std::nullopt},
                        Case{"200 without a profile", platform::HttpClientResponse{200, R"({"id":"user-2"})"},
                             AuthCallbackFailure::exchangeRejected},
                        Case{"200 not JSON", platform::HttpClientResponse{200, "<html>"},
                             AuthCallbackFailure::exchangeRejected},
                        Case{"201", platform::HttpClientResponse{201, profile}, AuthCallbackFailure::exchangeRejected},
                        Case{"400", platform::HttpClientResponse{400, profile}, AuthCallbackFailure::exchangeRejected},
                        Case{"not HTTP", platform::HttpTransferError("garbage", true),
                             AuthCallbackFailure::networkUnavailable},
                        Case{"transport", platform::HttpTransferError("Could not connect"),
                             AuthCallbackFailure::networkUnavailable}}) {
    SCOPED_TRACE(c.name);
    const auto service = makeService();
    const auto state = startSignIn(*service);
    http.reply = c.reply;
    EXPECT_EQ(failureOf(evaluate(*service, callback(state))), c.failure);
    EXPECT_EQ(defaults->string(PendingSignInStore::kStateKey).has_value(), c.failure.has_value())
        << "a failed exchange keeps the sign-in";
    service->clearPendingSignInState();
    credentials.saveRevocations({});
  }
}

TEST_F(AuthServiceCallbackTest, AnExchangedCredentialStaysQueuedUntilItIsCommitted) {
  const auto service = makeService();
  const auto state = startSignIn(*service);
  http.reply = platform::HttpClientResponse{200, profileBody("user-2", "ada@example.com")};
  const auto session = std::get<PendingSession>(evaluate(*service, callback(state)));

  auto queue = credentials.loadRevocations();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.front().credential, session.credential);
  EXPECT_EQ(queue.front().notBefore, loop.clock().now() + 1800);

  int signIns = 0;
  const auto observer = notifications.addObserver(AuthService::kDidSignInNotification, loop,
                                                  [&](const platform::Notification&) { ++signIns; });
  const auto generation = service->sessionGeneration();
  ASSERT_TRUE(service->commitPendingSession(session));
  settle();
  notifications.removeObserver(observer);

  EXPECT_TRUE(credentials.loadRevocations().empty());
  EXPECT_TRUE(service->isSignedIn());
  EXPECT_EQ(service->userId(), "user-2");
  EXPECT_EQ(service->userEmail(), "ada@example.com");
  EXPECT_EQ(service->avatarURL(), "https://cdn.example/ada.png");
  EXPECT_EQ(defaults->string(AuthService::kUserIdKey), "user-2");
  EXPECT_EQ(credentials.readActiveCredential(), session.credential);
  EXPECT_EQ(service->sessionGeneration(), generation + 1);
  EXPECT_EQ(signIns, 1);
  EXPECT_FALSE(logged(session.credential));
}

TEST_F(AuthServiceCallbackTest, ACredentialThatCannotBeQueuedLeavesTheSignInPending) {
  const auto service = makeService();
  const auto state = startSignIn(*service);
  http.reply = platform::HttpClientResponse{200, profileBody("user-2", "ada@example.com")};
  secrets.refusedServices.insert(credentials.pendingRevocationsService());
  EXPECT_EQ(failureOf(evaluate(*service, callback(state))), AuthCallbackFailure::secureStorageUnavailable);
  EXPECT_EQ(defaults->string(PendingSignInStore::kStateKey), state);
}

TEST_F(AuthServiceCallbackTest, ACommitReplacingACredentialQueuesItForRevocationAtOnce) {
  storeSession();
  const auto service = makeService();
  ASSERT_TRUE(service->commitPendingSession(sessionFor("user-1")));
  const auto queue = credentials.loadRevocations();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.front().credential, kCredential);
  EXPECT_EQ(queue.front().notBefore, loop.clock().now());

  ASSERT_TRUE(service->commitPendingSession(sessionFor("user-1")));
  EXPECT_EQ(credentials.loadRevocations().size(), 1u) << "the same credential again replaces nothing";
}

TEST_F(AuthServiceCallbackTest, AFailedCommitKeepsThePreviousSession) {
  struct Case {
    const char* name;
    bool previous;
    std::string refused;
  };
  for (const auto& c : {Case{"credential not written", true, credentials.activeService()},
                        Case{"queue not saved", true, credentials.pendingRevocationsService()},
                        Case{"queue not saved, signed out", false, credentials.pendingRevocationsService()}}) {
    SCOPED_TRACE(c.name);
    secrets.refusedServices.clear();
    ASSERT_TRUE(credentials.deleteActiveCredential());
    if (c.previous) storeSession();
    const auto service = makeService();
    const auto generation = service->sessionGeneration();
    secrets.refusedServices.insert(c.refused);

    EXPECT_FALSE(service->commitPendingSession(sessionFor("user-2")));
    EXPECT_EQ(service->isSignedIn(), c.previous);
    EXPECT_EQ(service->sessionGeneration(), generation);
    secrets.refusedServices.clear();
    EXPECT_EQ(credentials.readActiveCredential(), c.previous ? std::optional<std::string>(kCredential) : std::nullopt);
    EXPECT_EQ(service->authenticatedDesktopContext().has_value(), c.previous);
    EXPECT_TRUE(credentials.loadRevocations().empty());
  }
}

TEST_F(AuthServiceCallbackTest, ASwitchWaitsThenCommitsAndRevokesTheReplacedCredential) {
  storeSession();
  http.reply = platform::HttpClientResponse{204, ""};
  const auto service = makeService();
  ASSERT_TRUE(service->beginProtectedDesktopOperation());

  const auto switched = start(service->switchAccount(sessionFor("user-2")));
  loop.advance(5);
  settle();
  EXPECT_FALSE(switched->ready());
  EXPECT_EQ(service->userId(), "user-1");

  service->endProtectedDesktopOperation();
  loop.advance(0.05);
  settle();
  ASSERT_TRUE(switched->ready());
  EXPECT_TRUE(switched->take());
  EXPECT_EQ(service->userId(), "user-2");
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(http.requests.front().url, "https://service.example/api/desktop/pair/unpair");
  EXPECT_EQ(*http.requests.front().header("Authorization"), std::string("Bearer ") + kCredential);
  EXPECT_TRUE(credentials.loadRevocations().empty());
}

TEST_F(AuthServiceCallbackTest, SwitchOutcomes) {
  struct Case {
    const char* name;
    std::string credential;
    bool refuseQueue;
    bool switched;
    std::size_t unpairs;
  };
  for (const auto& c : {Case{"to the active credential", kCredential, false, true, 0},
                        Case{"commit fails", kNewCredential, true, false, 0}}) {
    SCOPED_TRACE(c.name);
    http.requests.clear();
    secrets.refusedServices.clear();
    storeSession();
    const auto service = makeService();
    if (c.refuseQueue) secrets.refusedServices.insert(credentials.pendingRevocationsService());

    EXPECT_EQ(run(service->switchAccount(sessionFor("user-2", c.credential))), c.switched);
    EXPECT_EQ(service->userId(), c.switched ? "user-2" : "user-1");
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(http.requests.size(), c.unpairs);
    EXPECT_TRUE(credentials.loadRevocations().empty());
  }
}

}  // namespace
}  // namespace tovix::account
