#include "account/pending_sign_in_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "account/testing/storage_fixture.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/refusing_secret_store.h"

namespace tovix::account {
namespace {

// Public, so that the cases' changes can reach the home.
class PendingSignInStoreTest : public ::testing::Test, public testing::StorageFixture {
 public:
  PendingSignInStore makeStore() { return PendingSignInStore(credentials, *defaults, clock); }

  platform::testing::CapturedLog log;
  platform::testing::RefusingSecretStore secrets;
  DesktopCredentialStore credentials{DesktopCredentialStore::kDefaultBundleIdentifier, secrets};
};

TEST_F(PendingSignInStoreTest, APendingSignInIsReusedOnlyWhileWholeAndYoungerThanHalfAnHour) {
  struct Case {
    const char* name;
    double elapsed;
    // Whether the second resolve runs in a new store, as after a restart.
    bool restart;
    std::function<void(PendingSignInStoreTest&)> change;
    bool reused;
    bool refuseSecrets = false;
  };
  const auto nothing = [](PendingSignInStoreTest&) {};
  for (const auto& c : {
           Case{"at once", 0, false, nothing, true},
           Case{"just younger than 1800 s", 1799.9, false, nothing, true},
           Case{"1800 s old", 1800, false, nothing, false},
           Case{"restart in between", 600, true, nothing, true},
           Case{"restart without the state", 0, true,
                [](auto& t) { t.defaults->remove(PendingSignInStore::kStateKey); }, false},
           Case{"restart without the verifier", 0, true, [](auto& t) { t.credentials.deletePendingVerifier(); },
                false},
           Case{"restart without the credential", 0, true,
                [](auto& t) { t.credentials.deletePendingLoginCredential(); }, false},
           Case{"without the start date", 0, false,
                [](auto& t) { t.defaults->remove(PendingSignInStore::kStartedAtKey); }, false},
           Case{"a start date that is no date", 0, false,
                [](auto& t) { t.defaults->set(PendingSignInStore::kStartedAtKey, "2025-06-01T10:00:00Z"); }, false},
           Case{"secret store refuses, same run", 0, false, nothing, true, true},
           Case{"secret store refuses, restart", 0, true, nothing, false, true},
       }) {
    SCOPED_TRACE(c.name);
    secrets.refuseWrites = false;
    credentials.deletePendingVerifier();
    credentials.deletePendingLoginCredential();
    secrets.refuseWrites = c.refuseSecrets;
    defaults->remove(PendingSignInStore::kStateKey);
    defaults->remove(PendingSignInStore::kStartedAtKey);

    auto first = makeStore();
    const auto startedAt = clock.now();
    const auto pending = first.resolve();
    c.change(*this);
    clock.advance(c.elapsed);
    auto restarted = makeStore();
    const auto again = (c.restart ? restarted : first).resolve();

    EXPECT_EQ(again == pending, c.reused);
    if (!c.reused) {
      EXPECT_TRUE(again.state != pending.state && again.verifier != pending.verifier &&
                  again.credential != pending.credential)
          << "a new sign-in shares nothing with the old one";
    }
    const auto expectedStart = c.reused ? startedAt : clock.now();
    EXPECT_EQ(defaults->date(PendingSignInStore::kStartedAtKey), expectedStart);
    EXPECT_EQ(defaults->string(PendingSignInStore::kStateKey), again.state);
    if (!c.refuseSecrets) {
      EXPECT_EQ(credentials.readPendingVerifier(), again.verifier);
      EXPECT_EQ(credentials.readPendingLoginCredential(), again.credential);
    }
  }
}

TEST_F(PendingSignInStoreTest, AVerifierLeftInTheDefaultsMovesOnceIntoTheSecretStore) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "secret store refuses" : "secret store takes it");
    secrets.refuseWrites = false;
    credentials.deletePendingVerifier();
    defaults->set(PendingSignInStore::kStateKey, "state-1");
    defaults->set(PendingSignInStore::kStartedAtKey, platform::DefaultsDate{clock.now()});
    defaults->set(PendingSignInStore::kLegacyVerifierKey, "verifier-1");
    ASSERT_TRUE(credentials.writePendingLoginCredential("credential-1"));
    secrets.refuseWrites = refused;

    auto store = makeStore();
    EXPECT_FALSE(defaults->object(PendingSignInStore::kLegacyVerifierKey));
    EXPECT_EQ(credentials.readPendingVerifier(), refused ? std::nullopt : std::optional<std::string>("verifier-1"));
    const auto pending = store.resolve();
    EXPECT_EQ(pending == (PendingSignIn{"state-1", "verifier-1", "credential-1"}), !refused)
        << "a lost verifier costs a new sign-in";
    EXPECT_EQ(log.contains("could not move the pending sign-in verifier"), refused);
    EXPECT_FALSE(log.contains("verifier-1"));
  }
}

}  // namespace
}  // namespace tovix::account
