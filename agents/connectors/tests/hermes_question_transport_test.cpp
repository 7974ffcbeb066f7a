#include "agents/connectors/hermes_question_transport.h"

#include <functional>

#include <gtest/gtest.h>

#include "agents/hermes_interaction_reply.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using control::PermissionDecision;

constexpr const char* kQuestion = "Which colour?";

nlohmann::json answers(nlohmann::json answers) {
  return {{"questions", nlohmann::json::array()}, {"answers", std::move(answers)}};
}

class HermesQuestionTransportTest : public ::testing::Test {
 protected:
  void expectClosedWithoutResponse(const std::string& what) {
    EXPECT_FALSE(transport->isAlive()) << what;
    EXPECT_FALSE(connection->isOpen()) << what;
    EXPECT_EQ(connection->sendCount(), 0) << what;
  }

  platform::ManualLoop loop;
  std::shared_ptr<platform::testing::FakeHeldConnection> connection =
      std::make_shared<platform::testing::FakeHeldConnection>();
  std::shared_ptr<HermesQuestionTransport> transport =
      std::make_shared<HermesQuestionTransport>(connection, kQuestion, loop);
  int remoteCloses = 0;
  std::function<void()> countRemoteClose = [this] { ++remoteCloses; };
};

TEST_F(HermesQuestionTransportTest, AnswersWithTheAnsweredReply) {
  transport->onRemoteClose(countRemoteClose);
  EXPECT_TRUE(transport->sendAllowWithUpdatedInput(answers({{kQuestion, " \tBlue and green\n"}, {"Other?", "x"}})));
  EXPECT_EQ(connection->written(), hermesAnsweredReply("Blue and green"));
  const std::string written = connection->written();
  const std::string body = written.substr(written.find("\r\n\r\n") + 4);
  EXPECT_EQ(nlohmann::json::parse(body), nlohmann::json({{"status", "answered"}, {"answer", "Blue and green"}}));
  EXPECT_NE(written.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  EXPECT_FALSE(transport->isAlive());

  EXPECT_FALSE(transport->sendAllowWithUpdatedInput(answers({{kQuestion, "Red"}})));
  transport->cancel();
  loop.runPending();
  EXPECT_EQ(connection->sendCount(), 1);
  EXPECT_EQ(remoteCloses, 0) << "an answered question never reports a hang-up";
}

TEST_F(HermesQuestionTransportTest, AnInputWithoutAnAnswerClosesTheQuestion) {
  const std::pair<const char*, nlohmann::json> inputs[] = {
      {"another question", answers({{"Which size?", "L"}})},
      {"only white space", answers({{kQuestion, " \n\t"}})},
      {"a number among the answers", answers({{kQuestion, "Blue"}, {"Which size?", 3}})},
      {"answers in a list", answers({kQuestion, "Blue"})},
      {"feedback only", {{"userFeedback", "Blue, I think"}}},
      {"not an object", "Blue"},
  };
  for (const auto& [what, input] : inputs) {
    connection = std::make_shared<platform::testing::FakeHeldConnection>();
    transport = std::make_shared<HermesQuestionTransport>(connection, kQuestion, loop);
    EXPECT_FALSE(transport->sendAllowWithUpdatedInput(input)) << what;
    expectClosedWithoutResponse(what);
  }
}

TEST_F(HermesQuestionTransportTest, EveryOtherEndClosesWithoutAResponseAndOnlyOnce) {
  const std::pair<const char*, std::function<void(HermesQuestionTransport&)>> ends[] = {
      {"deny", [](auto& t) { t.sendDecision(PermissionDecision::deny); }},
      {"cancel", [](auto& t) { t.cancel(); }},
      {"permissions", [](auto& t) { t.sendAllowWithUpdatedPermissions(nlohmann::json::array({{{"type", "x"}}})); }},
      {"choice DENY", [](auto& t) { t.sendChoice("DENY", "text"); }},
      {"choice Deny", [](auto& t) { t.sendChoice("Deny", std::nullopt); }},
  };
  for (const auto& [what, end] : ends) {
    connection = std::make_shared<platform::testing::FakeHeldConnection>();
    transport = std::make_shared<HermesQuestionTransport>(connection, kQuestion, loop);
    transport->onRemoteClose(countRemoteClose);
    end(*transport);
    expectClosedWithoutResponse(what);
    EXPECT_FALSE(transport->sendAllowWithUpdatedInput(answers({{kQuestion, "Blue"}}))) << what;
    EXPECT_FALSE(transport->sendDecision(PermissionDecision::deny)) << what;
    EXPECT_EQ(connection->sendCount(), 0) << what;
  }
  loop.runPending();
  EXPECT_EQ(remoteCloses, 0) << "ending here drops the handler unrun";
}

TEST_F(HermesQuestionTransportTest, AllowAndOtherChoicesLeaveTheQuestionOpen) {
  EXPECT_FALSE(transport->sendDecision(PermissionDecision::allow));
  EXPECT_FALSE(transport->sendChoice("Blue", "Blue"));
  EXPECT_FALSE(transport->sendChoice(std::nullopt, std::nullopt));
  EXPECT_TRUE(transport->isAlive());
  EXPECT_TRUE(connection->isOpen());
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_TRUE(transport->sendAllowWithUpdatedInput(answers({{kQuestion, "Blue"}})));
  EXPECT_EQ(connection->written(), hermesAnsweredReply("Blue"));
}

TEST_F(HermesQuestionTransportTest, ReportsThePluginHangingUpOnceOnTheMainLoop) {
  transport->onRemoteClose([this] { remoteCloses += 100; });
  transport->onRemoteClose(countRemoteClose);
  EXPECT_TRUE(connection->watched());
  connection->peerCloses();
  loop.runPending();
  EXPECT_FALSE(transport->isAlive());
  EXPECT_EQ(remoteCloses, 1) << "only the latest handler runs";

  EXPECT_FALSE(transport->sendAllowWithUpdatedInput(answers({{kQuestion, "Blue"}})));
  EXPECT_EQ(connection->sendCount(), 0);
  transport->onRemoteClose(countRemoteClose);
  EXPECT_EQ(remoteCloses, 2) << "a handler registered after the end runs at once";
  loop.runPending();
  EXPECT_EQ(remoteCloses, 2);
}

TEST_F(HermesQuestionTransportTest, WithdrawingRunsTheHandlerLaterAndClosesTheConnection) {
  transport->onRemoteClose(countRemoteClose);
  transport->withdraw();
  expectClosedWithoutResponse("withdrawn");
  EXPECT_EQ(remoteCloses, 0) << "never inline";
  loop.runPending();
  EXPECT_EQ(remoteCloses, 1);
  transport->withdraw();
  loop.runPending();
  EXPECT_EQ(remoteCloses, 1);
}

TEST_F(HermesQuestionTransportTest, OffersTextAndUpdatedInputOnly) {
  EXPECT_EQ(transport->capabilities(), (control::ResponseCapabilities{control::ResponseCapability::textInput,
                                                                      control::ResponseCapability::updatedInput}));
  EXPECT_FALSE(transport->usesNativePromptHandoff());
}

}  // namespace
}  // namespace tovix::agents
