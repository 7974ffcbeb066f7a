#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "server/testing/server_fixture.h"
#include "server/testing/loopback_client.h"

namespace tovix::server {
namespace {

using testing::jsonAnswer;

class DebugRoutesTest : public ::testing::Test {
 protected:
  std::string answer(const std::string& method, const std::string& path, const std::string& body = "") {
    auto connection = f.request(f.apiRequest(method, path, body));
    f.loop.runPending();
    return connection->written();
  }
  testing::ServerFixture f;
};

TEST_F(DebugRoutesTest, AskingRoutesAnswer503UntilWired) {
  EXPECT_EQ(answer("GET", "/v1/debug/sessions"), jsonAnswer("503 Service Unavailable", "Sessions snapshot not wired"));
  EXPECT_EQ(answer("GET", "/v1/debug/music-benchmark-status"),
            jsonAnswer("503 Service Unavailable", "Music benchmark status not wired"));
  EXPECT_EQ(answer("POST", "/v1/debug/connection-doctor/report"),
            jsonAnswer("503 Service Unavailable", "Connection doctor not wired"));
}

TEST_F(DebugRoutesTest, SessionsSnapshotIsSentWhenTheOwnerReplies) {
  std::function<void(SessionsSnapshotResponse)> pending;
  f.server->callbacks().onSessionsSnapshotRequested = [&](auto reply) { pending = reply; };
  auto connection = f.request(f.apiRequest("GET", "/v1/debug/sessions"));
  f.loop.runPending();
  ASSERT_TRUE(pending);
  EXPECT_EQ(connection->sendCount(), 0) << "nothing before the reply";
  pending({.sessions = {{.sessionId = "a", .source = "codex", .phase = "idle", .status = "active",
                         .activeSubagentCount = 2, .lastEventAgeSeconds = 1.5, .sessionTokens = 10},
                        {.sessionId = "b", .source = "cursor", .phase = "running", .status = "ended",
                         .projectName = "tovix"}},
           .lifetimeTokens = 100,
           .todayTokens = 7});
  EXPECT_EQ(connection->written(),
            jsonAnswer("200 OK",
                 R"({"sessions":[{"sessionId":"a","source":"codex","phase":"idle","status":"active",)"
                 R"("activeSubagentCount":2,"lastEventAgeSeconds":1.5,"sessionTokens":10},)"
                 R"({"sessionId":"b","source":"cursor","phase":"running","status":"ended","projectName":"tovix",)"
                 R"("activeSubagentCount":0,"sessionTokens":0}],"lifetimeTokens":100,"todayTokens":7})"));

  f.server->callbacks().onSessionsSnapshotRequested = [](auto reply) {
    reply({.sessions = {{.sessionId = "x", .lastEventAgeSeconds = NAN}}});
  };
  EXPECT_EQ(answer("GET", "/v1/debug/sessions"), jsonAnswer("200 OK", R"({"sessions":[],"error":"encode_failed"})"));
}

TEST_F(DebugRoutesTest, DoctorReportIsOkOnlyWhenSent) {
  std::string status;
  f.server->callbacks().onConnectionDoctorReportRequested = [&](auto reply) {
    reply({.status = status, .shortCode = status == "sent" ? std::optional<std::string>("AB12") : std::nullopt,
           .error = status == "sent" ? std::nullopt : std::optional<std::string>("report-upload-failed")});
  };
  status = "sent";
  EXPECT_EQ(answer("POST", "/v1/debug/connection-doctor/report"),
            jsonAnswer("200 OK", R"({"status":"sent","shortCode":"AB12"})"));
  status = "Sent";
  EXPECT_EQ(answer("POST", "/v1/debug/connection-doctor/report"),
            jsonAnswer("500 Internal Server Error", R"({"status":"Sent","error":"report-upload-failed"})"));
}

TEST_F(DebugRoutesTest, AReplyAfterTheServerIsGoneIsDropped) {
  std::function<void(SessionsSnapshotResponse)> pending;
  f.server->callbacks().onSessionsSnapshotRequested = [&](auto reply) { pending = reply; };
  auto connection = f.request(f.apiRequest("GET", "/v1/debug/sessions"));
  f.loop.runPending();
  f.server.reset();
  pending({});
  EXPECT_EQ(connection->sendCount(), 0);
}

TEST_F(DebugRoutesTest, CrashTestIsOffUnlessSwitchedOn) {
  EXPECT_EQ(answer("POST", "/v1/debug/crash-test", "not json"),
            jsonAnswer("403 Forbidden", R"({"status":"disabled","error":"crash_test_endpoint_disabled"})"));
  EXPECT_TRUE(f.analyticsSink.eventNames().empty());
}

TEST_F(DebugRoutesTest, CrashTestValidatesItsTrigger) {
  f.appDefaults->set("crash_test_endpoint_enabled", true);
  const std::string accepted = R"({"status":"accepted","trigger":"%","crashAfterSeconds":1})";
  auto acceptedWith = [&](const std::string& trigger) {
    auto body = accepted;
    return jsonAnswer("202 Accepted", body.replace(body.find('%'), 1, trigger));
  };
  const std::string invalidTrigger = jsonAnswer("400 Bad Request", R"({"status":"error","error":"invalid_trigger"})");
  const std::string invalidJson = jsonAnswer("400 Bad Request", R"({"status":"error","error":"invalid_json"})");
  struct Case {
    std::string body;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", acceptedWith("local_http_endpoint")},
      {"{}", acceptedWith("local_http_endpoint")},
      {R"({"trigger":null})", acceptedWith("local_http_endpoint")},
      {R"({"trigger":"   "})", acceptedWith("local_http_endpoint")},
      {"{\"trigger\":\" qa.run:1-a_b\\n\"}", acceptedWith("qa.run:1-a_b")},
      {R"({"trigger":")" + std::string(80, 'x') + R"("})", acceptedWith(std::string(80, 'x'))},
      {R"({"trigger":")" + std::string(81, 'x') + R"("})", invalidTrigger},
      {R"({"trigger":"a b"})", invalidTrigger},
      {R"({"trigger":"a/b"})", invalidTrigger},
      {R"({"trigger":"caf\u00e9"})", invalidTrigger},
      {" ", invalidJson},
      {"[]", invalidJson},
      {R"({"trigger":5})", invalidJson},
  };
  for (const auto& c : cases) EXPECT_EQ(answer("POST", "/v1/debug/crash-test", c.body), c.expected) << c.body;
  // Only the six accepted requests asked for a test crash.
  const auto events = f.analyticsSink.eventNames();
  EXPECT_EQ(std::count(events.begin(), events.end(), "desktop_analytics_crash_test_requested"), 6);
}

}  // namespace
}  // namespace tovix::server
