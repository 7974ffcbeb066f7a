#include "account/auth_service.h"

#include <gtest/gtest.h>

#include "account/pending_sign_in_store.h"
#include "account/testing/auth_service_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/http_response.h"
#include "platform/in_memory_secret_store.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::account {
namespace {

using testing::kCredential;
using testing::kOrigin;
using testing::Reply;

class AuthServiceTest : public testing::AuthServiceFixture {
 protected:
  StoredSessionValidation validate(AuthService& service) { return run(service.validateStoredSessionOnLaunch()); }
  bool updateDisplayName(AuthService& service, const std::string& name) {
    return run(service.updateDisplayName(name));
  }
  bool noLineCarriesTheCredential() const { return !logged(kCredential); }
};

TEST_F(AuthServiceTest, RestoresASessionOnlyFromACredentialAndACachedUserId) {
  struct Case {
    const char* name;
    bool credential;
    bool legacyCredential;
    bool userId;
    bool signedIn;
  };
  for (const auto& c : {Case{"credential and id", true, false, true, true},
                        Case{"credential kept by an earlier build", false, true, true, true},
                        Case{"credential without id", true, false, false, false},
                        Case{"id without credential", false, false, true, false},
                        Case{"nothing", false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    platform::InMemorySecretStore store;
    DesktopCredentialStore caseCredentials(DesktopCredentialStore::kDefaultBundleIdentifier, store);
    if (c.credential) caseCredentials.writeActiveCredential(kCredential);
    if (c.legacyCredential) caseCredentials.writeKeychain(kCredential, DesktopCredentialStore::kLegacyActiveService);
    defaults->remove(AuthService::kUserIdKey);
    if (c.userId) defaults->set(AuthService::kUserIdKey, "user-1");

    const AuthService service(dependencies(caseCredentials));
    EXPECT_EQ(service.isSignedIn(), c.signedIn);
    EXPECT_EQ(service.sessionGeneration(), 0u);
  }
}

TEST_F(AuthServiceTest, ARestoredSessionShowsTheCachedProfileAtOnce) {
  storeSession();
  const auto service = makeService();
  EXPECT_TRUE(service->isSignedIn());
  EXPECT_EQ(service->userId(), "user-1");
  EXPECT_EQ(service->userEmail(), "old@example.com");
  EXPECT_EQ(service->userName(), "Old Name");
  EXPECT_EQ(service->avatarURL(), "https://cdn.example/old.png");
  EXPECT_EQ(service->nameSource(), "none");
  EXPECT_FALSE(service->canSetDisplayName());
  EXPECT_FALSE(service->needsDisplayName());

  defaults->set(AuthService::kUserAvatarUrlKey, "not a url");
  EXPECT_EQ(makeService()->avatarURL(), std::nullopt);
}

TEST_F(AuthServiceTest, WithoutASessionValidationSendsNothing) {
  const auto withoutAnything = makeService();
  EXPECT_EQ(validate(*withoutAnything), StoredSessionValidation::signedOut);

  storeSession();
  const auto service = makeService();
  ASSERT_TRUE(service->isSignedIn());
  ASSERT_TRUE(service->clearLocalSession());
  EXPECT_EQ(validate(*service), StoredSessionValidation::signedOut);
  EXPECT_TRUE(http.requests.empty());
}

TEST_F(AuthServiceTest, ValidationSendsTheSignedProfileRequest) {
  storeSession();
  defaults->set("analytics_enabled", false);
  const auto service = makeService();
  validate(*service);
  ASSERT_EQ(http.requests.size(), 1u);
  const auto& request = http.requests.front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url, "https://service.example/api/desktop/me");
  EXPECT_EQ(request.timeoutSeconds, 15);
  EXPECT_TRUE(request.body.empty());
  EXPECT_EQ(*request.header("Authorization"), std::string("Bearer ") + kCredential);
  EXPECT_EQ(*request.header("X-Tovix-Device-ID"), "DEVICE-1");
  EXPECT_EQ(*request.header("X-Tovix-Analytics-Enabled"), "false");
}

TEST_F(AuthServiceTest, AnAcceptedCredentialAppliesTheProfileAndUpdatesTheCache) {
  storeSession();
  http.reply = platform::HttpClientResponse{
      200, R"({"id":"user-1","email":"new@example.com","name":"New","name_source":"user",
              "can_set_display_name":true,"needs_display_name":false,"avatar_url":"https://cdn.example/new.png",
              "plan":"free"})"};
  const auto service = makeService();
  int changes = 0;
  auto connection = service->changed().connect([&] { ++changes; });

  EXPECT_EQ(validate(*service), StoredSessionValidation::confirmed);
  EXPECT_TRUE(service->isSignedIn());
  EXPECT_EQ(service->userEmail(), "new@example.com");
  EXPECT_EQ(service->userName(), "New");
  EXPECT_EQ(service->nameSource(), "user");
  EXPECT_TRUE(service->canSetDisplayName());
  EXPECT_EQ(service->avatarURL(), "https://cdn.example/new.png");
  EXPECT_EQ(service->sessionGeneration(), 0u);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(defaults->string(AuthService::kUserEmailKey), "new@example.com");
  EXPECT_EQ(defaults->string(AuthService::kUserNameKey), "New");
  EXPECT_EQ(defaults->string(AuthService::kUserAvatarUrlKey), "https://cdn.example/new.png");

  EXPECT_EQ(validate(*service), StoredSessionValidation::confirmed);
  EXPECT_EQ(changes, 1) << "the same profile again changes nothing";
}

TEST_F(AuthServiceTest, AppliedProfilesKeepOnlyUsableNamesAndAvatarsInTheCache) {
  struct Case {
    const char* profile;
    std::optional<std::string> userName;
    std::optional<std::string> cachedName;
    std::optional<std::string> avatar;
  };
  for (const auto& c : {
           Case{R"({"id":"u","email":"e","name":"","avatar_url":""})", "", std::nullopt, std::nullopt},
           Case{R"({"id":"u","email":"e","avatar_url":"not a url"})", std::nullopt, std::nullopt, std::nullopt},
           Case{R"({"id":"u","email":"e","name":null,"avatar_url":null})", std::nullopt, std::nullopt, std::nullopt},
           Case{R"({"id":"u","email":"e","name":"N","avatar_url":"https://a.example/p"})", "N", "N",
                "https://a.example/p"},
       }) {
    SCOPED_TRACE(c.profile);
    storeSession();
    const auto service = makeService();
    service->applyProfile(AuthServiceProfile::decode(c.profile));
    EXPECT_EQ(service->userName(), c.userName);
    EXPECT_EQ(defaults->string(AuthService::kUserNameKey), c.cachedName);
    EXPECT_EQ(service->avatarURL(), c.avatar);
    EXPECT_EQ(defaults->string(AuthService::kUserAvatarUrlKey), c.avatar);
    EXPECT_EQ(defaults->string(AuthService::kUserIdKey), "u");
  }
}

TEST_F(AuthServiceTest, OnlyARejectionClearsTheStoredSession) {
  struct Case {
    const char* name;
    Reply reply;
    StoredSessionValidation result;
  };
  const std::string profileWithoutEmail = R"({"id":"user-1","name":"X"})";
  for (const auto& c : {
           Case{"401", platform::HttpClientResponse{401, "{}"}, StoredSessionValidation::cleared},
           Case{"403", platform::HttpClientResponse{403, ""}, StoredSessionValidation::cleared},
           Case{"409", platform::HttpClientResponse{409, ""}, StoredSessionValidation::cleared},
           Case{"server error", platform::HttpClientResponse{500, ""}, StoredSessionValidation::unconfirmed},
           Case{"not found", platform::HttpClientResponse{404, ""}, StoredSessionValidation::unconfirmed},
           Case{"profile without email", platform::HttpClientResponse{200, profileWithoutEmail},
                StoredSessionValidation::unconfirmed},
           Case{"id of the wrong type", platform::HttpClientResponse{200, R"({"id":1,"email":"e"})"},
                StoredSessionValidation::unconfirmed},
           Case{"not JSON", platform::HttpClientResponse{200, "<html>"}, StoredSessionValidation::unconfirmed},
           Case{"time-out", platform::HttpTransferError("Timeout was reached"), StoredSessionValidation::unconfirmed},
           Case{"not HTTP", platform::HttpTransferError("bad reply", true), StoredSessionValidation::unconfirmed},
       }) {
    SCOPED_TRACE(c.name);
    storeSession();
    signOutsPosted = 0;
    http.reply = c.reply;
    const auto service = makeService();
    const bool cleared = c.result == StoredSessionValidation::cleared;

    EXPECT_EQ(validate(*service), c.result);
    EXPECT_EQ(service->isSignedIn(), !cleared);
    EXPECT_EQ(service->sessionGeneration(), cleared ? 1u : 0u);
    EXPECT_EQ(credentials.readActiveCredential().has_value(), !cleared);
    EXPECT_EQ(defaults->string(AuthService::kUserIdKey).has_value(), !cleared);
    EXPECT_EQ(service->userEmail(), cleared ? std::nullopt : std::optional<std::string>("old@example.com"));
    EXPECT_EQ(signOutsPosted, cleared ? 1 : 0);
    EXPECT_EQ(log.contains("stored credential rejected (" + std::string(c.name) + ") on launch"), cleared);
  }
  EXPECT_TRUE(log.contains("launch session validation skipped (network): Timeout was reached"));
  EXPECT_TRUE(noLineCarriesTheCredential());
}

TEST_F(AuthServiceTest, WithoutAUsableServiceAddressTheSessionIsKeptAndNothingIsSent) {
  storeSession();
  for (const std::optional<std::string>& origin : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>("http://service.example")}) {
    SCOPED_TRACE(origin.value_or("<none>"));
    const auto service = makeService(origin);
    EXPECT_EQ(validate(*service), StoredSessionValidation::unconfirmed);
    EXPECT_TRUE(service->isSignedIn());
  }
  EXPECT_TRUE(http.requests.empty());
  EXPECT_TRUE(log.contains("launch session validation skipped (network): no web service address is set"));
  EXPECT_TRUE(log.contains("launch session validation skipped (network): the web service address is not https"));
}

TEST_F(AuthServiceTest, ARejectedCredentialThatCannotBeDeletedKeepsTheSession) {
  storeSession();
  http.reply = platform::HttpClientResponse{401, ""};
  const auto service = makeService();
  secrets.refuseRemoves = true;
  EXPECT_EQ(validate(*service), StoredSessionValidation::unconfirmed);
  EXPECT_TRUE(service->isSignedIn());
  EXPECT_EQ(service->sessionGeneration(), 0u);
  EXPECT_EQ(defaults->string(AuthService::kUserIdKey), "user-1");
  EXPECT_TRUE(log.contains("stored credential rejected (401) on launch, clearing stale session"));
  EXPECT_EQ(signOutsPosted, 0);
}

TEST_F(AuthServiceTest, ClearingTheSessionForgetsTheAccountAndThePendingSignIn) {
  storeSession();
  analytics.start();
  analytics.linkUser("user-1", "old@example.com", "Old Name");
  defaults->set(PendingSignInStore::kStateKey, "state");
  defaults->set(PendingSignInStore::kStartedAtKey, platform::DefaultsDate{loop.clock().now()});
  ASSERT_TRUE(credentials.writePendingVerifier("verifier"));
  ASSERT_TRUE(credentials.writePendingLoginCredential("pending"));
  const auto service = makeService();
  int changes = 0;
  auto connection = service->changed().connect([&] { ++changes; });

  ASSERT_TRUE(service->clearLocalSession());
  loop.runPending();
  EXPECT_FALSE(service->isSignedIn());
  EXPECT_EQ(service->userId(), std::nullopt);
  EXPECT_EQ(service->avatarURL(), std::nullopt);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(signOutsPosted, 1);
  EXPECT_EQ(sink.calls.back(), "reset") << "the analytics identity is anonymous again";
  for (const char* key : {AuthService::kUserIdKey, AuthService::kUserEmailKey, AuthService::kUserNameKey,
                          AuthService::kUserAvatarUrlKey, PendingSignInStore::kStateKey,
                          PendingSignInStore::kStartedAtKey}) {
    EXPECT_FALSE(defaults->object(key)) << key;
  }
  EXPECT_FALSE(credentials.readPendingLoginCredential());
  EXPECT_FALSE(credentials.readPendingVerifier());

  EXPECT_TRUE(service->clearLocalSession()) << "nothing left to delete still counts as cleared";
  EXPECT_EQ(service->sessionGeneration(), 2u);
}

TEST_F(AuthServiceTest, AnAnswerForASessionThatEndedMeanwhileIsDropped) {
  storeSession();
  http.reply = platform::HttpClientResponse{200, R"({"id":"user-1","email":"new@example.com"})"};
  const auto service = makeService();
  platform::Outcome<StoredSessionValidation> result;
  platform::spawn(loop, service->validateStoredSessionOnLaunch(),
                  [&](platform::Outcome<StoredSessionValidation> outcome) { result = std::move(outcome); });
  loop.runPending();
  ASSERT_TRUE(background.hasPending()) << "the request is in flight";
  ASSERT_TRUE(service->clearLocalSession());
  settle();

  EXPECT_EQ(result.take(), StoredSessionValidation::unconfirmed);
  EXPECT_FALSE(service->isSignedIn());
  EXPECT_EQ(service->userEmail(), std::nullopt);
  EXPECT_FALSE(defaults->object(AuthService::kUserIdKey)) << "the old profile is not cached again";
}

TEST_F(AuthServiceTest, ValidationOverRealHttpReachesTheProfileRoute) {
  storeSession();
  platform::testing::LoopbackHttpServer server(platform::jsonResponse("403 Forbidden", "{}"));
  platform::CurlHttpClient curl;
  const auto service = makeService(server.origin(), &curl);
  EXPECT_EQ(validate(*service), StoredSessionValidation::cleared);
  const auto& request = server.request();
  EXPECT_TRUE(request.starts_with("GET /api/desktop/me HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find(std::string("Authorization: Bearer ") + kCredential + "\r\n"), std::string::npos);
  EXPECT_TRUE(noLineCarriesTheCredential());
}

TEST_F(AuthServiceTest, DisplayNamesAreTrimmedAndBoundedBeforeAnythingIsSent) {
  storeSession();
  http.reply = platform::HttpClientResponse{200, R"({"id":"user-1","email":"e@example.com","name":"x"})"};
  const auto service = makeService();
  const std::string fortyEight(48, 'a');
  struct Case {
    std::string wanted;
    std::optional<std::string> sent;
  };
  for (const auto& c : {Case{" \t Ada Lovelace\n ", "Ada Lovelace"}, Case{fortyEight, fortyEight},
                        Case{std::string(47, 'a') + "\xC3\xA9", std::string(47, 'a') + "\xC3\xA9"},
                        Case{fortyEight + "a", std::nullopt}, Case{" \n\xC2\xA0", std::nullopt}}) {
    SCOPED_TRACE(c.wanted);
    http.requests.clear();
    EXPECT_EQ(updateDisplayName(*service, c.wanted), c.sent.has_value());
    if (!c.sent) {
      EXPECT_TRUE(http.requests.empty());
      continue;
    }
    ASSERT_EQ(http.requests.size(), 1u);
    const auto& request = http.requests.front();
    EXPECT_EQ(request.method, "PATCH");
    EXPECT_EQ(request.url, "https://service.example/api/desktop/me");
    EXPECT_EQ(request.timeoutSeconds, 60);
    EXPECT_EQ(*request.header("Content-Type"), "application/json");
    EXPECT_EQ(*request.header("Authorization"), std::string("Bearer ") + kCredential);
    EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json{{"name", *c.sent}}));
  }

  http.requests.clear();
  ASSERT_TRUE(service->clearLocalSession());
  EXPECT_FALSE(updateDisplayName(*service, "Ada")) << "signed out";
  EXPECT_TRUE(http.requests.empty());
}

TEST_F(AuthServiceTest, ADisplayNameChangeAppliesOnlyAReadableAcceptance) {
  struct Case {
    const char* name;
    Reply reply;
    bool accepted;
    const char* logged;
  };
  const std::string profile = R"({"id":"user-1","email":"e@example.com","name":"Ada","name_source":"user",
                                  "needs_display_name":false,"can_set_display_name":true})";
  for (const auto& c : {
           Case{"accepted", platform::HttpClientResponse{200, profile}, true, nullptr},
           Case{"unreadable", platform::HttpClientResponse{200, R"({"id":"user-1"})"}, false,
                "display name update error: "},
           Case{"refused", platform::HttpClientResponse{422, "{}"}, false, "display name update failed: 422"},
           Case{"not HTTP", platform::HttpTransferError("bad reply", true), false, "display name update failed: -1"},
           Case{"no network", platform::HttpTransferError("Could not connect"), false,
                "display name update error: Could not connect"},
       }) {
    SCOPED_TRACE(c.name);
    storeSession();
    defaults->set("analytics_enabled", true);
    sink.identifies.clear();
    http.reply = c.reply;
    const auto service = makeService();

    EXPECT_EQ(updateDisplayName(*service, "Ada"), c.accepted);
    EXPECT_EQ(service->userName(), c.accepted ? "Ada" : "Old Name");
    EXPECT_EQ(service->canSetDisplayName(), c.accepted);
    EXPECT_EQ(defaults->string(AuthService::kUserNameKey), c.accepted ? "Ada" : "Old Name");
    const bool linkedWithNewName =
        !sink.identifies.empty() && sink.identifies.back().personProperties.value("name", "") == "Ada";
    EXPECT_EQ(linkedWithNewName, c.accepted) << "the analytics user is linked again";
    if (c.logged) EXPECT_TRUE(log.contains(c.logged));
  }
  EXPECT_TRUE(noLineCarriesTheCredential());
}

}  // namespace
}  // namespace tovix::account
