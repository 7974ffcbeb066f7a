#include "account/desktop_credential_store.h"

#include <gtest/gtest.h>

#include "platform/in_memory_secret_store.h"
#include "platform/json_dates.h"
#include "platform/testing/refusing_secret_store.h"

namespace tovix::account {
namespace {

using platform::SecretStatus;

using platform::testing::RefusingSecretStore;

class DesktopCredentialStoreTest : public ::testing::Test {
 protected:
  std::optional<std::string> item(const std::string& service) {
    auto read = secrets.inner.read(service, "access-token");
    if (read.status != SecretStatus::ok) return std::nullopt;
    return read.secret;
  }

  RefusingSecretStore secrets;
  DesktopCredentialStore store{"org.example.tovix", secrets};
};

TEST_F(DesktopCredentialStoreTest, LegacyCredentialMovesToTheActiveItemOnRead) {
  secrets.inner.write("com.tovix.desktop.auth", "access-token", "legacy-secret");

  secrets.refuseWrites = true;
  EXPECT_FALSE(store.readActiveCredential());
  EXPECT_EQ(item("com.tovix.desktop.auth"), "legacy-secret");

  secrets.refuseWrites = false;
  EXPECT_EQ(store.readActiveCredential(), "legacy-secret");
  EXPECT_EQ(item("org.example.tovix.auth"), "legacy-secret");
  EXPECT_FALSE(item("com.tovix.desktop.auth"));
  EXPECT_EQ(store.readActiveCredential(), "legacy-secret");
}

TEST_F(DesktopCredentialStoreTest, WritesAreVerifiedAndDeletesSucceedWhenNothingIsThere) {
  EXPECT_TRUE(store.deleteActiveCredential());
  EXPECT_TRUE(store.writeActiveCredential("one"));
  EXPECT_TRUE(store.writeActiveCredential("two"));
  EXPECT_EQ(store.readActiveCredential(), "two");
  EXPECT_TRUE(store.deleteActiveCredential());
  EXPECT_FALSE(store.readActiveCredential());

  EXPECT_TRUE(store.writePendingLoginCredential("pending"));
  EXPECT_EQ(item("org.example.tovix.auth.pending-login"), "pending");
  EXPECT_TRUE(store.deletePendingLoginCredential());
  EXPECT_FALSE(store.readPendingLoginCredential());

  secrets.refuseWrites = true;
  EXPECT_FALSE(store.writeActiveCredential("three"));
  EXPECT_FALSE(store.saveRevocations({{"t", "d", std::nullopt}}));
}

TEST_F(DesktopCredentialStoreTest, RevocationQueueRoundTripsAndEmptyDeletesTheItem) {
  const auto service = "org.example.tovix.auth.pending-revocations";
  EXPECT_TRUE(store.saveRevocations({}));
  EXPECT_FALSE(item(service));

  EXPECT_TRUE(store.saveRevocations({{"t1", "d1", std::nullopt}}));
  EXPECT_EQ(item(service), R"([{"deviceId":"d1","token":"t1"}])");

  const std::vector<PendingDesktopCredentialRevocation> queue = {
      {"t1", "d1", std::nullopt}, {"t2", "d2", platform::dateFromSecondsSince2001(700000000.5)}};
  EXPECT_TRUE(store.saveRevocations(queue));
  EXPECT_EQ(store.loadRevocations(), queue);
  EXPECT_NE(item(service)->find(R"("notBefore":700000000.5)"), std::string::npos);

  EXPECT_TRUE(store.saveRevocations({}));
  EXPECT_FALSE(item(service));
  EXPECT_TRUE(store.loadRevocations().empty());
}

TEST_F(DesktopCredentialStoreTest, MalformedRecordsCostOnlyThemselves) {
  const auto service = "org.example.tovix.auth.pending-revocations";
  struct Case {
    const char* stored;
    std::vector<PendingDesktopCredentialRevocation> expected;
  };
  const Case cases[] = {
      {R"([{"token":"t1"},{"token":"t2","deviceId":"d2","extra":1}])", {{"t2", "d2", std::nullopt}}},
      {R"([{"token":"t1","deviceId":"d1","notBefore":"soon"},7,{"token":"t3","deviceId":"d3"}])",
       {{"t3", "d3", std::nullopt}}},
      {R"({"token":"t1","deviceId":"d1"})", {}},
      {"not json", {}},
  };
  for (const auto& c : cases) {
    secrets.inner.write(service, "access-token", c.stored);
    EXPECT_EQ(store.loadRevocations(), c.expected) << c.stored;
  }
}

}  // namespace
}  // namespace tovix::account
