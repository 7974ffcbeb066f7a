#include <gtest/gtest.h>

#include "account/auth_service.h"
#include "account/desktop_client_metadata.h"
#include "account/pending_sign_in_store.h"
#include "account/sign_in_values.h"
#include "account/testing/auth_service_fixture.h"
#include "platform/percent_encoding.h"

namespace tovix::account {
namespace {

using testing::kCredential;
using testing::kDeviceId;

class AuthServiceSessionTest : public testing::AuthServiceFixture {};

TEST_F(AuthServiceSessionTest, TheSignInURLCarriesTheStateAndChallengeButNoSecret) {
  const auto service = makeService();
  const auto first = service->signInURL();
  ASSERT_TRUE(first.url) << first.failure;
  const auto state = defaults->string(PendingSignInStore::kStateKey);
  const auto verifier = credentials.readPendingVerifier();
  const auto pendingCredential = credentials.readPendingLoginCredential();
  ASSERT_TRUE(state && verifier && pendingCredential);
  const auto enc = [](const std::string& text) { return platform::percentEncodedComponent(text); };
  EXPECT_EQ(*first.url, "https://service.example/api/auth/desktop?device=" + std::string(kDeviceId) +
                            "&state=" + *state + "&code_challenge=" + SignInValues::pkceChallenge(*verifier) +
                            "&callback_scheme=tovix&app_version=" + enc(DesktopClientMetadata::version()) +
                            "&app_build=" + enc(DesktopClientMetadata::build()));
  EXPECT_EQ(first.url->find(*verifier), std::string::npos);
  EXPECT_EQ(first.url->find(*pendingCredential), std::string::npos);

  loop.advance(1799);
  EXPECT_EQ(service->signInURL().url, first.url) << "the pending sign-in is reused";
  loop.advance(1);
  EXPECT_NE(service->signInURL().url, first.url) << "an expired one is replaced";
  EXPECT_FALSE(logged(*state) || logged(*verifier));
}

TEST_F(AuthServiceSessionTest, WithoutAUsableServiceAddressThereIsNoSignInURL) {
  for (const std::optional<std::string>& origin : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>("ftp://service.example")}) {
    SCOPED_TRACE(origin.value_or("<none>"));
    const auto result = makeService(origin)->signInURL();
    EXPECT_FALSE(result.url);
    EXPECT_FALSE(result.failure.empty());
    EXPECT_FALSE(defaults->object(PendingSignInStore::kStateKey)) << "no sign-in was started";
  }
}

TEST_F(AuthServiceSessionTest, TheContextIsASnapshotThatEndsWithTheSession) {
  EXPECT_FALSE(makeService()->authenticatedDesktopContext()) << "signed out";

  storeSession();
  const auto service = makeService();
  const auto context = service->authenticatedDesktopContext();
  ASSERT_TRUE(context);
  EXPECT_EQ(*context, (AuthenticatedDesktopContext{"user-1", kCredential, kDeviceId, 0}));
  EXPECT_TRUE(service->isCurrent(*context));
  auto otherDevice = *context;
  otherDevice.deviceId = "DEVICE-2";
  EXPECT_FALSE(service->isCurrent(otherDevice));

  ASSERT_TRUE(service->clearLocalSession());
  EXPECT_FALSE(service->isCurrent(*context));
  EXPECT_FALSE(service->authenticatedDesktopContext());
}

TEST_F(AuthServiceSessionTest, ProtectedOperationsCountOnlyWithASession) {
  const auto signedOut = makeService();
  EXPECT_FALSE(signedOut->beginProtectedDesktopOperation());
  EXPECT_EQ(signedOut->protectedOperationCount(), 0);

  storeSession();
  const auto service = makeService();
  EXPECT_TRUE(service->beginProtectedDesktopOperation());
  EXPECT_TRUE(service->beginProtectedDesktopOperation());
  service->endProtectedDesktopOperation();
  EXPECT_EQ(service->protectedOperationCount(), 1);
  service->endProtectedDesktopOperation();
  service->endProtectedDesktopOperation();
  EXPECT_EQ(service->protectedOperationCount(), 0) << "an end without a begin keeps zero";
}

TEST_F(AuthServiceSessionTest, SignOutWaitsForTheLastProtectedOperation) {
  storeSession();
  http.reply = platform::HttpClientResponse{204, ""};
  const auto service = makeService();
  ASSERT_TRUE(service->beginProtectedDesktopOperation());
  ASSERT_TRUE(service->beginProtectedDesktopOperation());
  service->endProtectedDesktopOperation();

  const auto signedOut = start(service->signOut());
  loop.advance(10);
  settle();
  EXPECT_FALSE(signedOut->ready());
  EXPECT_TRUE(service->isSignedIn()) << "one operation still runs";

  loop.advance(0.02);
  service->endProtectedDesktopOperation();
  loop.advance(0.05);
  settle();
  ASSERT_TRUE(signedOut->ready());
  EXPECT_TRUE(signedOut->take());
  EXPECT_FALSE(service->isSignedIn());
}

TEST_F(AuthServiceSessionTest, SignOutEndsTheSessionEvenWhenTheRevocationMustWait) {
  struct Case {
    const char* name;
    bool credential;
    testing::Reply reply;
    std::size_t requests;
    bool stillQueued;
  };
  for (const auto& c : {Case{"revoked", true, platform::HttpClientResponse{204, ""}, 1, false},
                        Case{"offline", true, platform::HttpTransferError("Could not connect"), 1, true},
                        Case{"no credential", false, platform::HttpClientResponse{204, ""}, 0, false}}) {
    SCOPED_TRACE(c.name);
    credentials.saveRevocations({});
    if (c.credential) storeSession();
    http.requests.clear();
    http.reply = c.reply;
    const auto service = makeService();

    EXPECT_TRUE(run(service->signOut()));
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(credentials.readActiveCredential());
    ASSERT_EQ(http.requests.size(), c.requests);
    if (c.requests) EXPECT_EQ(*http.requests.front().header("Authorization"), std::string("Bearer ") + kCredential);
    EXPECT_EQ(credentials.loadRevocations().size(), c.stillQueued ? 1u : 0u);
  }
  EXPECT_FALSE(logged(kCredential));
}

TEST_F(AuthServiceSessionTest, ASignOutThatCannotQueueTheCredentialKeepsTheSession) {
  storeSession();
  const auto service = makeService();
  secrets.refuseWrites = true;
  EXPECT_FALSE(run(service->signOut()));
  EXPECT_TRUE(service->isSignedIn());
  EXPECT_EQ(credentials.readActiveCredential(), kCredential);
  EXPECT_TRUE(http.requests.empty());
}

}  // namespace
}  // namespace tovix::account
