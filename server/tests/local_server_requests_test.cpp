#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/captured_log.h"
#include "server/hook_route.h"
#include "server/testing/server_fixture.h"
#include "server/testing/loopback_client.h"

namespace tovix::server {
namespace {

std::string plain(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

using testing::jsonAnswer;

class LocalServerRequests : public ::testing::Test {
 protected:
  std::string answer(const std::string& bytes) {
    auto connection = f.request(bytes);
    f.loop.runPending();
    return connection->written();
  }
  testing::ServerFixture f;
};

TEST_F(LocalServerRequests, CoreAnswersWhatItCanFrame) {
  struct Case {
    const char* name;
    std::string request;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"health", "GET /health HTTP/1.1\r\n\r\n", plain("200 OK", "ok")},
      {"health by substring", "GET /healthcheck HTTP/1.1\r\n\r\n", plain("200 OK", "ok")},
      {"no header end", "POST /hook HTTP/1.1\r\nContent-Length: 2\r\n", plain("400 Bad Request", "Bad Request")},
      {"header not UTF-8", "GET /health\xff HTTP/1.1\r\n\r\n", plain("400 Bad Request", "Bad Request")},
      {"unknown route", "DELETE /anything HTTP/1.1\r\n\r\n", plain("404 Not Found", "Not Found")},
      {"PUT is not the hook route", "PUT /hook HTTP/1.1\r\n\r\n", plain("404 Not Found", "Not Found")},
      {"from a browser", "GET /health HTTP/1.1\r\nOrigin: https://example.com\r\n\r\n",
       plain("403 Forbidden", "Forbidden")},
      {"rebound host name", "GET /health HTTP/1.1\r\nHost: attacker.example:45832\r\n\r\n",
       plain("403 Forbidden", "Forbidden")},
      {"loopback host with port", "GET /health HTTP/1.1\r\nHost: 127.0.0.1:45832\r\n\r\n", plain("200 OK", "ok")},
      {"localhost host", "GET /health HTTP/1.1\r\nhost: LOCALHOST\r\n\r\n", plain("200 OK", "ok")},
      {"v1 without token", "GET /v1/debug/sessions HTTP/1.1\r\n\r\n",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"v1 unknown path without token", "GET /v1/nothing HTTP/1.1\r\n\r\n",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"post to /v1/hook is not a hook", "POST /v1/hook HTTP/1.1\r\n\r\n",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"/v1 without slash is not the API", "GET /v1 HTTP/1.1\r\n\r\n", plain("404 Not Found", "Not Found")},
  };
  for (const auto& c : cases) EXPECT_EQ(answer(c.request), c.expected) << c.name;
}

TEST_F(LocalServerRequests, ApiTokenIsCheckedBeforeTheRouteTable) {
  const std::string token = f.apiToken.current();
  struct Case {
    std::string authorization;
    std::string path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Authorization: Bearer " + token + " \t", "/v1/nothing", jsonAnswer("404 Not Found", "Unknown /v1 route")},
      {"AUTHORIZATION: Bearer " + token, "/v1/debug/sessions?x=1", jsonAnswer("404 Not Found", "Unknown /v1 route")},
      {"Authorization : Bearer " + token, "/v1/nothing",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"Authorization: bearer " + token, "/v1/nothing",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"Authorization: Bearer  " + token, "/v1/nothing",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"Authorization: Bearer " + token.substr(1) + "x", "/v1/nothing",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
      {"Authorization: Bearer wrong\r\nAuthorization: Bearer " + token, "/v1/nothing",
       jsonAnswer("401 Unauthorized", "Missing or invalid bearer token")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(answer("GET " + c.path + " HTTP/1.1\r\n" + c.authorization + "\r\n\r\n"), c.expected) << c.authorization;
  EXPECT_EQ(answer(f.apiRequest("GET", "/v1/hermes/events")), jsonAnswer("404 Not Found", "Unknown /v1 route"))
      << "a known path with another method";
}

TEST_F(LocalServerRequests, HookEventIsAnsweredAtOnceAndPassedOnAfterItsDiagnostics) {
  std::vector<std::string> seen;
  f.server->callbacks().onEventReceived = [&](const agents::AgentEvent& event) {
    seen.push_back(event.hookEventName() + " after " + std::to_string(f.hookDiagnostics.entries().size()));
  };
  auto connection = f.request(f.hookRequest(R"({"hook_event_name":"Stop","session_id":"s1","source":"codex-cli"})"));
  EXPECT_EQ(connection->written(), plain("200 OK", "OK")) << "answered before the main loop ran";
  EXPECT_TRUE(seen.empty());
  f.loop.runPending();
  EXPECT_EQ(seen, std::vector<std::string>{"Stop after 1"});
  const auto& entry = f.hookDiagnostics.entries().front();
  EXPECT_EQ(entry.stage, "local_server_decode");
  EXPECT_EQ(entry.status, "decoded");
  EXPECT_EQ(entry.assistantClientKind, "codexCLI");
  EXPECT_EQ(entry.sessionId, "s1");
  EXPECT_EQ(entry.route, "/hook");
}

TEST_F(LocalServerRequests, HookWithoutTheHookTokenIsRefused) {
  bool called = false;
  f.server->callbacks().onEventReceived = [&](const agents::AgentEvent&) { called = true; };
  EXPECT_EQ(answer(f.hookRequest(R"({"hook_event_name":"Stop"})", false)), plain("401 Unauthorized", "Unauthorized"));
  EXPECT_EQ(answer("POST /hook HTTP/1.1\r\nAuthorization: Bearer " + f.apiToken.current() +
                   "\r\n\r\n{\"hook_event_name\":\"Stop\"}"),
            plain("401 Unauthorized", "Unauthorized"))
      << "the API token is not the hook token";
  EXPECT_FALSE(called);
  EXPECT_TRUE(f.hookDiagnostics.entries().empty());
}

TEST_F(LocalServerRequests, UndecodableHookBodiesAreAcknowledgedAndDiagnosed) {
  struct Case {
    std::string body;
    std::string detailStart;
    std::optional<std::string> source;
  };
  const std::vector<Case> cases = {
      {R"({"session_id":"x","source":"cursor"})",
       "body_bytes=36 source=cursor hook=- top_level=object keys=session_id,source error=", "cursor"},
      {"[1,2]", "body_bytes=5 source=- hook=- top_level=array keys=- error=", std::nullopt},
      {"not json", "body_bytes=8 source=- hook=- top_level=invalid_json keys=- error=", std::nullopt},
      {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10})",
       "body_bytes=62 source=- hook=- top_level=object keys=a,b,c,d,e,f,g,h error=", std::nullopt},
      {"{}", "body_bytes=2 source=- hook=- top_level=object keys= error=", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answer(f.hookRequest(c.body)), plain("200 OK", "OK")) << c.body;
    const auto& entry = f.hookDiagnostics.entries().front();
    EXPECT_EQ(entry.status, "decode_failed");
    ASSERT_TRUE(entry.detail) << c.body;
    EXPECT_EQ(entry.detail->substr(0, c.detailStart.size()), c.detailStart);
    EXPECT_GT(entry.detail->size(), c.detailStart.size()) << "the decoder's message follows";
    EXPECT_EQ(entry.detail->find('\n'), std::string::npos);
    EXPECT_EQ(entry.source, c.source);
    EXPECT_EQ(entry.assistantClientKind, c.source);
  }
}

TEST_F(LocalServerRequests, GrokCompatibilityCopiesAreDroppedSilently) {
  bool called = false;
  f.server->callbacks().onEventReceived = [&](const agents::AgentEvent&) { called = true; };
  EXPECT_EQ(answer(f.hookRequest(R"({"hookEventName":"Stop"})")), plain("200 OK", "OK"));
  EXPECT_FALSE(called);
  EXPECT_TRUE(f.hookDiagnostics.entries().empty());
  answer(f.hookRequest(R"({"hookEventName":"Stop","hook_event_name":"Stop"})"));
  EXPECT_TRUE(called) << "a body with both names is an ordinary hook";
}

TEST_F(LocalServerRequests, PermissionRequestIsHeldForItsCallback) {
  std::shared_ptr<platform::HeldConnection> held;
  f.server->callbacks().onPermissionRequest = [&](const agents::AgentEvent& event,
                                                  std::shared_ptr<platform::HeldConnection> connection) {
    EXPECT_EQ(event.hookEventName(), "PermissionRequest");
    held = std::move(connection);
  };
  auto connection = f.request(f.hookRequest(R"({"hook_event_name":"PermissionRequest","tool_name":"Bash"})"));
  f.loop.runPending();
  ASSERT_TRUE(held);
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_TRUE(held->sendFinal("answer"));
  EXPECT_EQ(connection->written(), "answer");

  EXPECT_EQ(answer(f.hookRequest(R"({"hook_event_name":"permissionRequest"})")), plain("200 OK", "OK"))
      << "names are case-sensitive";
}

TEST_F(LocalServerRequests, PermissionRequestWithoutACallbackIsAnOrdinaryEvent) {
  EXPECT_EQ(answer(f.hookRequest(R"({"hook_event_name":"PermissionRequest"})")), plain("200 OK", "OK"));
}

TEST_F(LocalServerRequests, HeldPermissionsAreBoundedAndTheOverflowGoesBackToTheAgent) {
  std::vector<std::shared_ptr<platform::HeldConnection>> held;
  f.server->callbacks().onPermissionRequest = [&](const agents::AgentEvent&,
                                                  std::shared_ptr<platform::HeldConnection> connection) {
    held.push_back(std::move(connection));
  };
  const auto body = R"({"hook_event_name":"PermissionRequest"})";
  for (int i = 0; i < 64; ++i) EXPECT_EQ(answer(f.hookRequest(body)), "");
  EXPECT_EQ(answer(f.hookRequest(body)), plain("200 OK", "")) << "the 65th is handed back";
  held.pop_back();  // its owner let go of one
  EXPECT_EQ(answer(f.hookRequest(body)), "");
  EXPECT_EQ(held.size(), 64u);
}

TEST_F(LocalServerRequests, EventsPastTheBoundOfTheMainLoopsBacklogAreAnsweredButNotPassedOn) {
  std::vector<std::string> passedOn;
  auto callbacks = std::make_shared<ServerCallbacks>();
  callbacks->onEventReceived = [&](const agents::AgentEvent& event) { passedOn.push_back(*event.sessionId()); };
  std::vector<std::shared_ptr<platform::HeldConnection>> held;
  callbacks->onPermissionRequest = [&](const agents::AgentEvent&,
                                       std::shared_ptr<platform::HeldConnection> connection) {
    held.push_back(std::move(connection));
  };
  HookRoute route({.main = f.loop, .diagnostics = f.hookDiagnostics, .clock = f.loop.clock(), .hookToken = f.hookToken},
                  64, 2);
  const auto send = [&](const std::string& hook, const std::string& session) {
    const auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
    route.handle(*frameRequest(f.hookRequest(R"({"hook_event_name":")" + hook + R"(","session_id":")" + session +
                                             R"(","source":"codex-cli"})")),
                 connection, callbacks);
    return connection->written();
  };
  platform::testing::CapturedLog log;
  for (const auto* session : {"a", "b", "c", "d"}) EXPECT_EQ(send("Stop", session), plain("200 OK", "OK")) << session;
  EXPECT_EQ(send("PermissionRequest", "e"), plain("200 OK", "")) << "handed back to the agent's own prompt";
  EXPECT_EQ(route.droppedEventCount(), 3);
  EXPECT_EQ(log.lines().size(), 1u) << "one line for the whole run of them";
  f.loop.runPending();
  EXPECT_EQ(passedOn, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.hookDiagnostics.entries().size(), 2u);

  // Once the main loop caught up, events pass again, and a new overflow is told anew.
  EXPECT_EQ(send("PermissionRequest", "f"), "");
  for (const auto* session : {"g", "h"}) EXPECT_EQ(send("Stop", session), plain("200 OK", "OK"));
  f.loop.runPending();
  EXPECT_EQ(passedOn, (std::vector<std::string>{"a", "b", "g"}));
  EXPECT_EQ(held.size(), 1u);
  EXPECT_EQ(route.droppedEventCount(), 4);
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace tovix::server
