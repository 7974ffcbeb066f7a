#include "account/credential_revocation_queue.h"

#include <gtest/gtest.h>

#include "account/testing/auth_service_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/http_response.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::account {
namespace {

using testing::kCredential;
using testing::kOrigin;
using testing::Reply;

constexpr const char* kOldCredential = "tovix_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

class CredentialRevocationQueueTest : public testing::AuthServiceFixture {
 protected:
  std::vector<std::string> queuedCredentials() {
    std::vector<std::string> queued;
    for (const auto& record : credentials.loadRevocations()) queued.push_back(record.credential);
    return queued;
  }
  std::vector<std::string> revokedCredentials() const {
    std::vector<std::string> sent;
    for (const auto& request : http.requests) sent.push_back(request.header("Authorization")->substr(7));
    return sent;
  }
  // Whether the next pass comes exactly `seconds` from now.
  void expectNextPassIn(double seconds) {
    http.requests.clear();
    loop.advance(seconds - 0.01);
    settle();
    EXPECT_TRUE(http.requests.empty()) << "no pass before " << seconds << " s";
    loop.advance(0.01);
    settle();
    EXPECT_FALSE(http.requests.empty()) << "a pass after " << seconds << " s";
  }
};

TEST_F(CredentialRevocationQueueTest, APassRevokesWhatIsDueAndRetriesWhatIsLeft) {
  struct Case {
    const char* name;
    double delay;
    Reply reply;
    bool active;
    bool sent;
    bool kept;
    const char* logged;
    // When the next pass comes; none when the queue is empty.
    std::optional<double> retryAfter;
    std::optional<std::string> origin = kOrigin;
  };
  const Reply noContent = platform::HttpClientResponse{204, ""};
  for (const auto& c : {
           Case{"204 confirms", 0, noContent, false, true, false, "Desktop credential revoked", std::nullopt},
           Case{"401 does not", 0, platform::HttpClientResponse{401, ""}, false, true, true,
                "server sign-out was not confirmed", 60},
           Case{"not HTTP", 0, platform::HttpTransferError("bad reply", true), false, true, true,
                "server sign-out was not confirmed", 60},
           Case{"offline", 0, platform::HttpTransferError("Could not connect"), false, true, true,
                "server sign-out unavailable: Could not connect", 60},
           Case{"no web service address", 0, noContent, false, false, true,
                "server sign-out unavailable: no web service address is set", 60, std::nullopt},
           Case{"the active credential", 1800, noContent, true, false, false, nullptr, std::nullopt},
           Case{"due in 1800 s", 1800, noContent, false, false, true, nullptr, 1800},
           Case{"due in 0.2 s", 0.2, noContent, false, false, true, nullptr, 1},
       }) {
    SCOPED_TRACE(c.name);
    const platform::testing::CapturedLog caseLog;
    credentials.deleteActiveCredential();
    if (c.active) storeSession(kOldCredential);
    http.requests.clear();
    http.reply = c.reply;
    const auto service = makeService(c.origin);
    ASSERT_TRUE(service->revocations().enqueue(kOldCredential, "OLD-DEVICE", c.delay));

    run(service->revocations().retryNow());
    EXPECT_EQ(!http.requests.empty(), c.sent);
    EXPECT_EQ(queuedCredentials().size(), c.kept ? 1u : 0u);
    if (c.logged) EXPECT_TRUE(caseLog.contains(c.logged));
    http.reply = noContent;
    if (c.retryAfter && c.origin) {
      expectNextPassIn(*c.retryAfter);
      EXPECT_TRUE(queuedCredentials().empty()) << "confirmed on the retry";
    } else if (!c.retryAfter) {
      loop.advance(3600);
      settle();
      EXPECT_EQ(!http.requests.empty(), c.sent) << "no further pass";
    }
    EXPECT_FALSE(caseLog.contains(kOldCredential));
  }
}

TEST_F(CredentialRevocationQueueTest, TheUnpairRequestIsSignedWithTheRevokedCredentialAndItsDevice) {
  platform::testing::LoopbackHttpServer server("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
  platform::CurlHttpClient curl;
  storeSession();
  const auto service = makeService(server.origin(), &curl);
  ASSERT_TRUE(service->revocations().enqueue(kOldCredential, "OLD-DEVICE", 0));
  run(service->revocations().retryNow());

  const auto& request = server.request();
  EXPECT_TRUE(request.starts_with("POST /api/desktop/pair/unpair HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find(std::string("Authorization: Bearer ") + kOldCredential + "\r\n"), std::string::npos);
  EXPECT_NE(request.find("X-Tovix-Device-ID: OLD-DEVICE\r\n"), std::string::npos);
  EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_TRUE(request.ends_with(R"({"device_id":"OLD-DEVICE"})")) << request;
  EXPECT_TRUE(queuedCredentials().empty());
}

TEST_F(CredentialRevocationQueueTest, QueueingReplacesARecordAndKeepsTheNewestWithinTheCapacity) {
  const auto service = makeService();
  auto& queue = service->revocations();
  ASSERT_TRUE(queue.enqueue("A", "D", 1800));
  ASSERT_TRUE(queue.enqueue("B", "D", 0));
  ASSERT_TRUE(queue.enqueue("A", "D", 0));
  const auto records = credentials.loadRevocations();
  ASSERT_EQ(queuedCredentials(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(records.back().notBefore, loop.clock().now()) << "the second queueing's due time";

  for (std::size_t i = 0; i < CredentialRevocationQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.enqueue("C" + std::to_string(i), "D", 0));
  }
  const auto kept = queuedCredentials();
  ASSERT_EQ(kept.size(), CredentialRevocationQueue::kCapacity);
  EXPECT_EQ(kept.front(), "C0");
  EXPECT_TRUE(log.contains("revocation queue full: dropped 1 oldest credential(s) without revoking them"));

  secrets.refuseWrites = true;
  EXPECT_FALSE(queue.enqueue("E", "D", 0));
  EXPECT_EQ(queuedCredentials(), kept);
}

TEST_F(CredentialRevocationQueueTest, ACredentialQueuedDuringAPassOutlivesIt) {
  http.reply = platform::HttpClientResponse{204, ""};
  const auto service = makeService();
  ASSERT_TRUE(service->revocations().enqueue(kOldCredential, "D", 0));
  platform::spawn(loop, service->revocations().retryNow());
  loop.runPending();
  ASSERT_TRUE(background.hasPending()) << "the unpair request is in flight";
  ASSERT_TRUE(service->revocations().enqueue(kCredential, "D", 0));
  settle();

  EXPECT_EQ(queuedCredentials(), (std::vector<std::string>{kCredential}));
  expectNextPassIn(60);
  EXPECT_EQ(revokedCredentials(), (std::vector<std::string>{kCredential}));
}

}  // namespace
}  // namespace tovix::account
