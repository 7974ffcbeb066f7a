#include "control/transport/hook_connection_transport.h"

#include <gtest/gtest.h>

#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::control {
namespace {

using platform::testing::FakeHeldConnection;

const std::string kAllow =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 92\r\nConnection: close\r\n"
    "X-Exit-Code: 0\r\n\r\n"
    R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})";
const std::string kDeny =
    "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: 91\r\nConnection: close\r\n"
    "X-Exit-Code: 0\r\n\r\n"
    R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"deny"}}})";
const std::string kHandBack = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

class HookTransport : public ::testing::Test {
 protected:
  HookConnectionTransport make(const ResponseCapabilities& capabilities) {
    return HookConnectionTransport(connection, capabilities, loop);
  }
  platform::ManualLoop loop;
  std::shared_ptr<FakeHeldConnection> connection = std::make_shared<FakeHeldConnection>();
};

TEST_F(HookTransport, WritesTheExactReplies) {
  struct Case {
    const ResponseCapabilities& capabilities;
    PermissionDecision decision;
    const std::string& expected;
  };
  const Case cases[] = {
      {HookConnectionTransport::claudeCapabilities(), PermissionDecision::allow, kAllow},
      {HookConnectionTransport::claudeCapabilities(), PermissionDecision::deny, kDeny},
      {HookConnectionTransport::codexCapabilities(), PermissionDecision::allow, kHandBack},
      {HookConnectionTransport::codexCapabilities(), PermissionDecision::deny, kHandBack},
  };
  for (const auto& c : cases) {
    connection = std::make_shared<FakeHeldConnection>();
    EXPECT_TRUE(make(c.capabilities).sendDecision(c.decision));
    EXPECT_EQ(connection->written(), c.expected);
    EXPECT_FALSE(connection->isOpen());
  }
  EXPECT_EQ(kHandBack.size(), 57u);
}

TEST_F(HookTransport, AnswersOnlyOnce) {
  platform::testing::CapturedLog log;
  auto transport = make(HookConnectionTransport::claudeCapabilities());
  EXPECT_TRUE(transport.sendDecision(PermissionDecision::deny));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(transport.sendDecision(PermissionDecision::allow));
  EXPECT_FALSE(transport.releaseToNativePrompt());
  EXPECT_EQ(connection->written(), kDeny);
  EXPECT_EQ(connection->sendCount(), 1);
  EXPECT_EQ(
      log.lines(),
      (std::vector<std::string>{
          "[HookConnectionTransport] allow not sent: the request was already answered or the agent hung up",
          "[HookConnectionTransport] hand-back not sent: the request was already answered or the agent hung up"}));
}

TEST_F(HookTransport, NothingIsWrittenAfterTheAgentHungUp) {
  auto transport = make(HookConnectionTransport::claudeCapabilities());
  int closes = 0;
  transport.onRemoteClose([&] { ++closes; });
  connection->peerCloses();
  EXPECT_FALSE(transport.isAlive());
  EXPECT_EQ(closes, 0) << "the handler runs on the main loop";
  loop.runPending();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(transport.sendDecision(PermissionDecision::allow));
  EXPECT_EQ(connection->sendCount(), 0);
}

TEST_F(HookTransport, UpdatedInputCountsBytesNotCharacters) {
  auto transport = make(HookConnectionTransport::claudeCapabilities());
  ASSERT_TRUE(transport.sendAllowWithUpdatedInput({{"command", "echo héllo"}}));
  const std::string body =
      R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow","updatedInput":{"command":"echo héllo"}}}})";
  EXPECT_EQ(connection->written(), "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

TEST_F(HookTransport, UpdatedPermissionsAreSentAsGiven) {
  auto transport = make(HookConnectionTransport::claudeCapabilities());
  ASSERT_TRUE(transport.sendAllowWithUpdatedPermissions(
      nlohmann::json::array({{{"type", "addRules"}, {"destination", "session"}}})));
  EXPECT_NE(
      connection->written().find(
          R"("decision":{"behavior":"allow","updatedPermissions":[{"destination":"session","type":"addRules"}]})"),
      std::string::npos);
}

TEST_F(HookTransport, AnInputThatCannotBeWrittenClosesTheConnectionInsteadOfHanging) {
  auto transport = make(HookConnectionTransport::claudeCapabilities());
  EXPECT_FALSE(transport.sendAllowWithUpdatedInput({{"path", std::string("bad \xff byte")}}));
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_FALSE(connection->isOpen());
}

TEST_F(HookTransport, ChoicesAndHandOff) {
  {
    auto transport = make(HookConnectionTransport::claudeCapabilities());
    EXPECT_TRUE(transport.sendChoice("DENY", std::nullopt));
    EXPECT_EQ(connection->written(), kDeny);
    EXPECT_FALSE(transport.usesNativePromptHandoff());
  }
  for (const auto& [label, text] : {std::pair<std::optional<std::string>, std::optional<std::string>>{"Deny once", {}},
                                    {std::nullopt, "deny"}}) {
    connection = std::make_shared<FakeHeldConnection>();
    make(HookConnectionTransport::claudeCapabilities()).sendChoice(label, text);
    EXPECT_EQ(connection->written(), kAllow);
  }
  connection = std::make_shared<FakeHeldConnection>();
  auto codex = make(HookConnectionTransport::codexCapabilities());
  EXPECT_TRUE(codex.usesNativePromptHandoff());
  codex.releaseNativePromptIfSupported();
  EXPECT_EQ(connection->written(), kHandBack);
}

}  // namespace
}  // namespace tovix::control
