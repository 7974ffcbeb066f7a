#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "agents/connectors/open_code_permission_transport.h"
#include "agents/connectors/open_code_question_transport.h"
#include "agents/open_code_interaction_reply.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using control::PermissionDecision;
using control::ResponseCapability;
using platform::testing::FakeHeldConnection;

const std::vector<OpenCodeQuestion> kQuestions{{.question = "Name?"}, {.question = "Colors?", .multiple = true}};

enum class Kind { question, permission };

struct Channel {
  std::shared_ptr<FakeHeldConnection> connection = std::make_shared<FakeHeldConnection>();
  std::shared_ptr<OpenCodeRemoteClosable> transport;
};

Channel open(Kind kind, platform::Executor& main) {
  Channel channel;
  if (kind == Kind::question) {
    channel.transport = OpenCodeQuestionTransport::create(channel.connection, kQuestions, main);
  } else {
    channel.transport = OpenCodePermissionTransport::create(channel.connection, main);
  }
  return channel;
}

using Operation = std::function<void(OpenCodeRemoteClosable&)>;

struct AnswerCase {
  const char* name;
  Kind kind;
  Operation operation;
  // The whole reply; empty when the operation writes nothing.
  std::string reply;
};

const Operation kAllow = [](auto& t) { t.sendDecision(PermissionDecision::allow); };
const Operation kDeny = [](auto& t) { t.sendDecision(PermissionDecision::deny); };
const Operation kCancel = [](auto& t) { t.cancel(); };
const Operation kSupersede = [](auto& t) { t.closeFromSource(); };
const Operation kUpdatePermissions = [](auto& t) {
  t.sendAllowWithUpdatedPermissions(nlohmann::json::array({{{"type", "addRules"}}}));
};
Operation updateInput(nlohmann::json input) {
  return [input](auto& t) { t.sendAllowWithUpdatedInput(input); };
}
Operation choose(std::optional<std::string> label) {
  return [label](auto& t) { t.sendChoice(label, "ignored"); };
}

const auto once = openCodePermissionReply(OpenCodePermissionReply::once);
const auto always = openCodePermissionReply(OpenCodePermissionReply::always);
const auto reject = openCodePermissionReply(OpenCodePermissionReply::reject);
const auto dismissed = openCodeDismissedReply();
const auto superseded = openCodeSupersededReply();
const auto noAnswers = openCodeAnsweredReply(kQuestions, {});

const AnswerCase kAnswerCases[] = {
    {"question allow", Kind::question, kAllow, ""},
    {"question deny", Kind::question, kDeny, dismissed},
    {"question answers", Kind::question, updateInput({{"answers", {{"Colors?", "red, blue"}, {"Name?", " Pim "}}}}),
     openCodeAnsweredReply(kQuestions, {{"Colors?", "red, blue"}, {"Name?", "Pim"}})},
    {"question without answers", Kind::question, updateInput({{"other", 1}}), noAnswers},
    {"question answers not a map", Kind::question, updateInput({{"answers", {"Pim"}}}), noAnswers},
    {"question answer not text", Kind::question, updateInput({{"answers", {{"Name?", "Pim"}, {"Colors?", 3}}}}),
     noAnswers},
    {"question input not an object", Kind::question, updateInput("Pim"), noAnswers},
    {"question permissions", Kind::question, kUpdatePermissions, dismissed},
    {"question choice deny", Kind::question, choose("DeNy"), dismissed},
    {"question choice other", Kind::question, choose("Pim"), ""},
    {"question choice none", Kind::question, choose(std::nullopt), ""},
    {"question cancel", Kind::question, kCancel, dismissed},
    {"question supersede", Kind::question, kSupersede, superseded},
    {"permission allow", Kind::permission, kAllow, once},
    {"permission deny", Kind::permission, kDeny, reject},
    {"permission input", Kind::permission, updateInput({{"answers", {{"a", "b"}}}}), once},
    {"permission permissions", Kind::permission, kUpdatePermissions, always},
    {"permission choice deny", Kind::permission, choose("DENY"), reject},
    {"permission choice other", Kind::permission, choose("Allow always"), once},
    {"permission choice none", Kind::permission, choose(std::nullopt), once},
    {"permission cancel", Kind::permission, kCancel, reject},
    {"permission supersede", Kind::permission, kSupersede, superseded},
};

class OpenCodeReplyTransportTest : public ::testing::Test {
 protected:
  platform::ManualLoop loop;
};

TEST_F(OpenCodeReplyTransportTest, CarriesTheAnswerKindsOfItsRequest) {
  EXPECT_EQ(open(Kind::question, loop).transport->capabilities(),
            (control::ResponseCapabilities{ResponseCapability::textInput, ResponseCapability::updatedInput}));
  EXPECT_EQ(open(Kind::permission, loop).transport->capabilities(),
            (control::ResponseCapabilities{ResponseCapability::permissionResponse,
                                           ResponseCapability::updatedPermissions}));
}

TEST_F(OpenCodeReplyTransportTest, EachAnswerWritesItsReplyOnceAndEndsTheChannel) {
  for (const auto& answer : kAnswerCases) {
    SCOPED_TRACE(answer.name);
    auto channel = open(answer.kind, loop);
    answer.operation(*channel.transport);
    EXPECT_EQ(channel.connection->written(), answer.reply);
    const bool wrote = !answer.reply.empty();
    EXPECT_EQ(channel.transport->isAlive(), !wrote);
    EXPECT_EQ(channel.connection->isOpen(), !wrote);
    if (wrote) continue;
    // Writing nothing keeps the request open for a later answer.
    channel.transport->cancel();
    EXPECT_EQ(channel.connection->sendCount(), 1);
    EXPECT_FALSE(channel.transport->isAlive());
  }
}

TEST_F(OpenCodeReplyTransportTest, OnlyTheFirstReplyIsWritten) {
  for (const Kind kind : {Kind::question, Kind::permission}) {
    for (const auto& later : {kCancel, kSupersede, kDeny, kUpdatePermissions}) {
      auto channel = open(kind, loop);
      channel.transport->closeFromSource();
      later(*channel.transport);
      EXPECT_EQ(channel.connection->written(), superseded);
      EXPECT_EQ(channel.connection->sendCount(), 1);
    }
  }
  auto channel = open(Kind::permission, loop);
  EXPECT_TRUE(channel.transport->sendDecision(PermissionDecision::allow));
  EXPECT_FALSE(channel.transport->sendDecision(PermissionDecision::deny));
  EXPECT_EQ(channel.connection->written(), once);
}

TEST_F(OpenCodeReplyTransportTest, APluginHangingUpTellsTheLastRegisteredHandlerOnceOnTheMainLoop) {
  for (const Kind kind : {Kind::question, Kind::permission}) {
    auto channel = open(kind, loop);
    std::vector<std::string> calls;
    channel.transport->onRemoteClose([&] { calls.push_back("first"); });
    channel.transport->onRemoteClose([&] { calls.push_back("second"); });
    channel.connection->peerCloses();
    EXPECT_TRUE(calls.empty());
    loop.runPending();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_FALSE(channel.transport->isAlive());
    channel.transport->cancel();
    loop.runPending();
    EXPECT_EQ(channel.connection->sendCount(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
  }
}

TEST_F(OpenCodeReplyTransportTest, AReplyDropsTheHandlerAndALaterRegistrationIsToldAtOnce) {
  auto channel = open(Kind::question, loop);
  int calls = 0;
  channel.transport->onRemoteClose([&] { ++calls; });
  channel.transport->cancel();
  loop.runPending();
  EXPECT_EQ(calls, 0);
  channel.transport->onRemoteClose([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST_F(OpenCodeReplyTransportTest, AHangUpBeforeAnyRegistrationEndsTheChannel) {
  auto channel = open(Kind::permission, loop);
  EXPECT_TRUE(channel.connection->watched());
  channel.connection->peerCloses();
  loop.runPending();
  EXPECT_FALSE(channel.transport->isAlive());
  int calls = 0;
  channel.transport->onRemoteClose([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST_F(OpenCodeReplyTransportTest, AHangUpAfterTheTransportIsGoneCallsNothing) {
  auto channel = open(Kind::question, loop);
  int calls = 0;
  channel.transport->onRemoteClose([&] { ++calls; });
  channel.transport.reset();
  channel.connection->peerCloses();
  loop.runPending();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tovix::agents
