#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/process_runner.h"

#include "control/transport/hook_connection_transport.h"
#include "server/asio_listener.h"
#include "server/testing/loopback_client.h"
#include "server/testing/live_server.h"

namespace tovix::server {
namespace {

using testing::LoopbackClient;

// The real listener and connections on 127.0.0.1, at a port the test found free.
class LoopbackServer : public ::testing::Test, public testing::LiveServer {
 protected:
  LoopbackServer()
      : LiveServer({.limits = {.maxHeaderBytes = 1024, .maxBodyBytes = 4096}, .readTimeoutSeconds = 0.3}) {}
};

TEST_F(LoopbackServer, AnswersHealthAndCloses) {
  LoopbackClient client(port);
  client.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(client.readToClose(5), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
}

TEST_F(LoopbackServer, APermissionRequestIsHeldUntilTheMainLoopAnswers) {
  std::shared_ptr<platform::HeldConnection> held;
  f.server->callbacks().onPermissionRequest = [&](const agents::AgentEvent&,
                                                  std::shared_ptr<platform::HeldConnection> connection) {
    held = std::move(connection);
  };
  LoopbackClient client(port);
  client.send(f.hookRequest(R"({"hook_event_name":"PermissionRequest","source":"claude-code"})"));
  ASSERT_TRUE(pumpUntil([&] { return held != nullptr; }));
  EXPECT_FALSE(client.closedByServer(0.05)) << "nothing is written while the user decides";

  control::HookConnectionTransport(held, control::HookConnectionTransport::claudeCapabilities(), f.loop)
      .sendDecision(control::PermissionDecision::allow);
  const auto reply = client.readToClose(5);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->substr(0, 17), "HTTP/1.1 200 OK\r\n");
  EXPECT_NE(reply->find("Content-Length: 92\r\n"), std::string::npos);
  EXPECT_NE(reply->find("X-Exit-Code: 0\r\n"), std::string::npos);
}

TEST_F(LoopbackServer, TheAgentHangingUpIsNoticedWhileHeld) {
  std::shared_ptr<platform::HeldConnection> held;
  f.server->callbacks().onPermissionRequest = [&](const agents::AgentEvent&,
                                                  std::shared_ptr<platform::HeldConnection> connection) {
    held = std::move(connection);
  };
  LoopbackClient client(port);
  client.send(f.hookRequest(R"({"hook_event_name":"PermissionRequest"})"));
  ASSERT_TRUE(pumpUntil([&] { return held != nullptr; }));
  bool hungUp = false;
  held->watchForClose(f.loop, [&] { hungUp = true; });
  client.send("extra bytes are not a hang-up");
  EXPECT_FALSE(pumpUntil([&] { return hungUp; }, 0.1));
  client.close();
  EXPECT_TRUE(pumpUntil([&] { return hungUp; }));
  EXPECT_FALSE(held->isOpen());
  EXPECT_FALSE(held->sendFinal("too late"));
}

TEST_F(LoopbackServer, BoundsWhatAClientMaySendAndHowLong) {
  {
    LoopbackClient client(port);
    client.send("POST /hook HTTP/1.1\r\nContent-Length: 5000\r\n\r\n");
    EXPECT_EQ(client.readToClose(5),
              "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 17\r\nConnection: close\r\n\r\nPayload Too Large");
  }
  {
    LoopbackClient client(port);
    client.send("GET /health HTTP/1.1\r\nX-Long: " + std::string(2000, 'x'));
    EXPECT_NE(client.readToClose(5)->find("413"), std::string::npos);
  }
  {
    LoopbackClient client(port);
    client.send("POST /hook HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    EXPECT_EQ(client.readToClose(5), "") << "an unfinished request is closed after the read time-out";
  }
}

TEST_F(LoopbackServer, AClientThatStopsSendingIsAnsweredOnWhatArrived) {
  LoopbackClient client(port);
  client.send("POST /hook HTTP/1.1\r\n");
  client.finishSending();
  EXPECT_EQ(client.readToClose(5),
            "HTTP/1.1 400 Bad Request\r\nContent-Length: 11\r\nConnection: close\r\n\r\nBad Request");
}

// The real hook program against the real server, as an agent runs it.
class HookSenderEndToEnd : public LoopbackServer {
 protected:
  platform::ProcessResult runHookSender(const std::string& source, const std::string& body) {
    return LiveServer::runHookSender(HOOK_SENDER_BINARY, source, body);
  }

  void answerPermissionsWith(control::PermissionDecision decision) {
    f.server->callbacks().onPermissionRequest = [this, decision](const agents::AgentEvent&,
                                                                 std::shared_ptr<platform::HeldConnection> held) {
      control::HookConnectionTransport(held, control::HookConnectionTransport::claudeCapabilities(), f.loop)
          .sendDecision(decision);
    };
  }
};

TEST_F(HookSenderEndToEnd, DeliversAnEventAndExitsQuietly) {
  std::vector<std::string> received;
  f.server->callbacks().onEventReceived = [&](const agents::AgentEvent& event) {
    received.push_back(event.hookEventName() + " from " + event.source().value_or("-"));
  };
  const auto result = runHookSender("codex-cli", R"({"hook_event_name":"Stop","session_id":"s1"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "");
  ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<std::string>{"Stop from codex-cli"});
}

TEST_F(HookSenderEndToEnd, HeldPermissionAnswersBecomeTheAgentsExitStatus) {
  const std::string body = R"({"hook_event_name":"PermissionRequest","tool_name":"Bash"})";
  answerPermissionsWith(control::PermissionDecision::allow);
  auto result = runHookSender("claude-code", body);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardOutput.bytes,
            R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})");

  answerPermissionsWith(control::PermissionDecision::deny);
  result = runHookSender("claude-code", body);
  EXPECT_EQ(result.exitCode, 0) << "Claude Code reads the deny only on a clean exit";
  EXPECT_EQ(result.standardOutput.bytes,
            R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"deny"}}})");
}

TEST_F(HookSenderEndToEnd, AWrongTokenOrNoServerFailsFastWithAReason) {
  const auto tokenFile = f.paths.tovixHome() / "hook-token";
  std::filesystem::remove(tokenFile);
  std::ofstream(tokenFile) << "not-the-token";
  auto result = runHookSender("claude-code", R"({"hook_event_name":"Stop"})");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.standardOutput.bytes, "");
  EXPECT_NE(result.standardError.bytes.find("401"), std::string::npos) << result.standardError.bytes;

  f.server->stop();
  const auto started = std::chrono::steady_clock::now();
  result = runHookSender("claude-code", R"({"hook_event_name":"Stop"})");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(result.standardError.bytes.empty());
}

}  // namespace
}  // namespace tovix::server
