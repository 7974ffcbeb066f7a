#include "hook-sender/hook_delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "hook-sender/tests/test_hook_server.h"

namespace tovix::hook_sender {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using testing::ClosedPort;
using testing::TestHookServer;

constexpr std::string_view kRequest = "POST /hook HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}";
const DeliveryLimits kShortLimits{.connect = 1000ms, .exchange = 200ms};

TEST(HookDelivery, NothingListeningFailsAtOnce) {
  ClosedPort closed;
  std::string error;
  // A refusal ends the attempt: with an hour to connect, waiting out the
  // limit instead would outlast the test's timeout.
  EXPECT_FALSE(deliverHook(closed.port(), kRequest, false, DeliveryLimits{.connect = 1h}, error));
  EXPECT_EQ(error, "cannot connect to 127.0.0.1:" + std::to_string(closed.port()) + ": Connection refused");
}

TEST(HookDelivery, AnOrdinaryEventGivesUpWhenNoReplyComes) {
  TestHookServer silent;  // the kernel accepts the connection; nobody answers
  std::string error;
  EXPECT_FALSE(deliverHook(silent.port(), kRequest, false, kShortLimits, error));
  EXPECT_THAT(error, HasSubstr("no usable reply from 127.0.0.1:"));
  EXPECT_THAT(error, HasSubstr("timed out after 200 ms"));
}

TEST(HookDelivery, APermissionRequestWaitsPastTheLimitWithItsConnectionOpen) {
  TestHookServer server;
  auto user = std::async(std::launch::async, [&] {
    auto connection = server.accept();
    if (!connection || !connection->readRequest()) return false;
    // Longer than the exchange limit, and the program must not half-close meanwhile.
    const bool gaveUp = connection->peerClosedWithin(2 * kShortLimits.exchange);
    connection->send("HTTP/1.1 403 Forbidden\r\nContent-Length: 2\r\nX-Exit-Code: 2\r\n\r\n{}");
    return !gaveUp;
  });
  std::string error;
  const auto reply = deliverHook(server.port(), kRequest, true, kShortLimits, error);
  EXPECT_TRUE(user.get()) << "the program closed its side while waiting";
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->status, 403);
  EXPECT_EQ(reply->exitCode, 2);
}

TEST(HookDelivery, AReplySentBeforeTheServerReadAllOfALargeRequestIsStillRead) {
  TestHookServer server;
  const std::string request = "POST /hook HTTP/1.1\r\nContent-Length: 16777216\r\n\r\n" + std::string(16 << 20, 'x');
  auto refusal = std::async(std::launch::async, [&] {
    auto connection = server.accept();
    if (!connection || !connection->readHead()) return;
    connection->send("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n");
    connection->close();  // with unread data: the program's send fails
  });
  std::string error;
  const auto reply = deliverHook(server.port(), request, false, DeliveryLimits{}, error);
  refusal.get();
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->status, 401);
}

}  // namespace
}  // namespace tovix::hook_sender
