#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/testing/server_fixture.h"
#include "server/testing/loopback_client.h"

namespace tovix::server {
namespace {

using testing::jsonAnswer;

class PluginRoutesTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::testing::FakeHeldConnection> post(const std::string& path, const std::string& body) {
    auto connection = f.request(f.apiRequest("POST", path, body));
    f.loop.runPending();
    return connection;
  }
  testing::ServerFixture f;
};

TEST_F(PluginRoutesTest, EventsAreRecordedPassedOnAndThenAcknowledged) {
  std::vector<std::string> order;
  f.server->callbacks().onHermesEventReceived = [&](const agents::HermesEventRequest& request) {
    order.push_back("callback " + request.event.value_or("-"));
  };
  auto connection =
      post("/v1/hermes/events", R"({"event":"pre_tool_call","hook_event_name":"PreToolUse","session_id":"h1"})");
  EXPECT_EQ(order, std::vector<std::string>{"callback pre_tool_call"});
  EXPECT_EQ(connection->written(), jsonAnswer("202 Accepted", R"({"status":"accepted"})"));
  const auto& entry = f.hookDiagnostics.entries().front();
  EXPECT_EQ(entry.hookEventName, "pre_tool_call");
  EXPECT_EQ(entry.source, "hermes");
  EXPECT_EQ(entry.assistantClientKind, "hermes");
  EXPECT_EQ(entry.route, "/v1/hermes/events");
  EXPECT_EQ(entry.status, "decoded");

  post("/v1/hermes/events", R"({"hook_event_name":"PreToolUse"})");
  EXPECT_EQ(f.hookDiagnostics.entries().front().hookEventName, "PreToolUse");
}

TEST_F(PluginRoutesTest, UnwiredEventsAreRefusedButStillRecorded) {
  EXPECT_EQ(post("/v1/opencode/events", R"({"event":"session.idle","plugin_version":"1.2"})")->written(),
            jsonAnswer("503 Service Unavailable", "OpenCode bridge not wired"));
  EXPECT_EQ(f.hookDiagnostics.entries().front().detail, "1.2");
  EXPECT_EQ(post("/v1/hermes/events", "{}")->written(),
            jsonAnswer("503 Service Unavailable", "Hermes bridge not wired"));
  EXPECT_EQ(f.hookDiagnostics.entries().front().detail, std::nullopt);
}

TEST_F(PluginRoutesTest, BadBodiesAreRefusedWithTheirRoutesText) {
  struct Case {
    const char* path;
    const char* body;
    std::string expected;
  };
  const Case cases[] = {
      {"/v1/hermes/events", "[]", jsonAnswer("400 Bad Request", "Expected Hermes event payload")},
      {"/v1/opencode/events", "", jsonAnswer("400 Bad Request", "Expected OpenCode event payload")},
      {"/v1/hermes/interactions", "not json",
       jsonAnswer("400 Bad Request", R"({"status":"error","error":"invalid_hermes_interaction"})")},
      {"/v1/opencode/interactions", R"({"kind":"question"})",
       jsonAnswer("400 Bad Request", R"({"status":"error","error":"invalid_opencode_interaction"})")},
  };
  for (const auto& c : cases) EXPECT_EQ(post(c.path, c.body)->written(), c.expected) << c.path << " " << c.body;
  EXPECT_TRUE(f.hookDiagnostics.entries().empty());
}

TEST_F(PluginRoutesTest, InteractionsHandTheirConnectionToTheSource) {
  const std::string question = R"({"kind":"question","request_id":"r1","questions":[]})";
  EXPECT_EQ(post("/v1/opencode/interactions", question)->written(),
            jsonAnswer("503 Service Unavailable", R"({"status":"unavailable"})"));

  std::shared_ptr<platform::HeldConnection> held;
  f.server->callbacks().onOpenCodeInteractionReceived = [&](const agents::OpenCodeInteractionRequest& request,
                                                            std::shared_ptr<platform::HeldConnection> connection) {
    EXPECT_EQ(request.requestId, "r1");
    held = std::move(connection);
  };
  auto connection = post("/v1/opencode/interactions", question);
  ASSERT_TRUE(held);
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_TRUE(connection->isOpen());
}

TEST_F(PluginRoutesTest, AnInteractionArrivingAfterTheServerWentIsClosedUnanswered) {
  auto connection = f.request(
      f.apiRequest("POST", "/v1/hermes/interactions", R"({"kind":"clarify","question":"Which?","choices":[]})"));
  f.server.reset();
  f.loop.runPending();
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_FALSE(connection->isOpen());
}

}  // namespace
}  // namespace tovix::server
