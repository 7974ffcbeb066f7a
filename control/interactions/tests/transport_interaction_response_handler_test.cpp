#include "control/interactions/transport_interaction_response_handler.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/fake_response_transport.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::control {
namespace {

using Kind = InteractionResolutionKind;
using agents::AnyCodable;

InteractionRequest question(std::optional<AnyCodable::Map> toolInput) {
  return {.id = platform::Uuid::random(),
          .sessionId = "s1",
          .toolName = "AskUserQuestion",
          .toolInput = std::move(toolInput)};
}

// The JSON body of a reply written on a hook connection.
nlohmann::json replyBody(const std::string& written) {
  const auto split = written.find("\r\n\r\n");
  EXPECT_NE(split, std::string::npos) << written;
  return nlohmann::json::parse(written.substr(split + 4));
}

nlohmann::json decisionOf(const std::string& written) {
  return replyBody(written).at("hookSpecificOutput").at("decision");
}

class TransportInteractionResponseHandlerTest : public ::testing::Test {
 protected:
  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  std::shared_ptr<platform::testing::FakeHeldConnection> connection =
      std::make_shared<platform::testing::FakeHeldConnection>();
  TransportInteractionResponseHandler claude{
      std::make_shared<HookConnectionTransport>(connection, HookConnectionTransport::claudeCapabilities(), loop)};
};

TEST_F(TransportInteractionResponseHandlerTest, DecisionsAreSentAndAnExpiryWinsOverTheDecision) {
  struct Case {
    PermissionDecision decision;
    bool isExpired;
    ResolutionOutcome outcome;
  };
  for (const auto& c : {Case{PermissionDecision::allow, false, ResolutionOutcome::allowed},
                        Case{PermissionDecision::deny, false, ResolutionOutcome::denied},
                        Case{PermissionDecision::deny, true, ResolutionOutcome::expired},
                        Case{PermissionDecision::allow, true, ResolutionOutcome::expired}}) {
    const auto held = std::make_shared<platform::testing::FakeHeldConnection>();
    TransportInteractionResponseHandler handler(
        std::make_shared<HookConnectionTransport>(held, HookConnectionTransport::claudeCapabilities(), loop));
    EXPECT_EQ(handler.handle(Kind::decision(c.decision, c.isExpired), question(std::nullopt)), c.outcome)
        << decisionText(c.decision) << " expired=" << c.isExpired;
    EXPECT_EQ(held->written(), HookConnectionTransport::decisionReply(c.decision));
    EXPECT_FALSE(held->isOpen());
  }
}

TEST_F(TransportInteractionResponseHandlerTest, AnswersAndFeedbackReplaceOneKeyOfTheToolInput) {
  const AnyCodable::Map input{{"questions", AnyCodable(AnyCodable::List{AnyCodable("Which?")})},
                              {"answers", AnyCodable("stale")},
                              {"userFeedback", AnyCodable("old")}};
  const auto request = question(input);
  const auto before = request.toolInputValues();
  EXPECT_EQ(claude.handle(Kind::answers({{"Which?", "Blue"}, {"Why?", ""}}), request), ResolutionOutcome::allowed);
  EXPECT_EQ(decisionOf(connection->written()),
            (nlohmann::json{{"behavior", "allow"},
                            {"updatedInput",
                             {{"questions", {"Which?"}},
                              {"answers", {{"Which?", "Blue"}, {"Why?", ""}}},
                              {"userFeedback", "old"}}}}));
  EXPECT_EQ(request.toolInputValues(), before) << "the request itself is not changed";

  const auto plan = std::make_shared<platform::testing::FakeHeldConnection>();
  TransportInteractionResponseHandler handler(
      std::make_shared<HookConnectionTransport>(plan, HookConnectionTransport::claudeCapabilities(), loop));
  EXPECT_EQ(handler.handle(Kind::feedback(""), question(std::nullopt)), ResolutionOutcome::allowed);
  EXPECT_EQ(decisionOf(plan->written()),
            (nlohmann::json{{"behavior", "allow"}, {"updatedInput", {{"userFeedback", ""}}}}))
      << "empty feedback is still an allow, on an empty input";
}

TEST_F(TransportInteractionResponseHandlerTest, PermissionRulesGoBackInTheOrderPicked) {
  const PermissionSuggestion mode{.type = "setMode", .destination = "session", .mode = "acceptEdits"};
  const PermissionSuggestion rule{.type = "addRules",
                                  .destination = "localSettings",
                                  .behavior = "allow",
                                  .rules = std::vector<PermissionSuggestion::Rule>{{{"toolName", "Bash"}}}};
  EXPECT_EQ(claude.handle(Kind::permissions({mode, rule}), question(std::nullopt)), ResolutionOutcome::allowed);
  EXPECT_EQ(decisionOf(connection->written()).at("updatedPermissions"), (nlohmann::json{mode.toDict(), rule.toDict()}));

  const auto empty = std::make_shared<testing::FakeResponseTransport>(HookConnectionTransport::claudeCapabilities());
  TransportInteractionResponseHandler handler(empty);
  EXPECT_EQ(handler.handle(Kind::permissions({}), question(std::nullopt)), ResolutionOutcome::allowed);
  EXPECT_EQ(empty->sent, std::vector<std::string>{"allow+permissions []"});
}

TEST_F(TransportInteractionResponseHandlerTest, AnAnswerTheChannelCouldNotWriteEndsAsUnknown) {
  const std::vector<Kind> answers = {Kind::decision(PermissionDecision::allow),
                                     Kind::decision(PermissionDecision::deny), Kind::answers({{"Which?", "Blue"}}),
                                     Kind::feedback("shorter"), Kind::permissions({})};
  for (const auto& answer : answers) {
    const auto held = std::make_shared<platform::testing::FakeHeldConnection>();
    held->peerCloses();
    TransportInteractionResponseHandler handler(
        std::make_shared<HookConnectionTransport>(held, HookConnectionTransport::claudeCapabilities(), loop));
    EXPECT_EQ(handler.handle(answer, question(std::nullopt)), ResolutionOutcome::unknown) << answer.value.index();
    EXPECT_EQ(held->sendCount(), 0);
  }

  const auto answered = std::make_shared<testing::FakeResponseTransport>(HookConnectionTransport::claudeCapabilities());
  TransportInteractionResponseHandler handler(answered);
  EXPECT_EQ(handler.handle(Kind::decision(PermissionDecision::allow), question(std::nullopt)),
            ResolutionOutcome::allowed);
  EXPECT_EQ(handler.handle(Kind::decision(PermissionDecision::deny), question(std::nullopt)),
            ResolutionOutcome::unknown)
      << "a second answer on a channel that already answered";
  EXPECT_EQ(handler.handle(Kind::decision(PermissionDecision::deny, true), question(std::nullopt)),
            ResolutionOutcome::expired)
      << "an expiry is recorded as one whatever the channel did";
}

TEST_F(TransportInteractionResponseHandlerTest, DismissClosesSilentlyAndADuplicateIsDenied) {
  claude.dismiss(question(std::nullopt));
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_FALSE(connection->isOpen());

  const auto repeat = std::make_shared<platform::testing::FakeHeldConnection>();
  TransportInteractionResponseHandler handler(
      std::make_shared<HookConnectionTransport>(repeat, HookConnectionTransport::claudeCapabilities(), loop));
  handler.resolveDuplicate(question(std::nullopt));
  EXPECT_EQ(repeat->written(), HookConnectionTransport::decisionReply(PermissionDecision::deny));
}

TEST_F(TransportInteractionResponseHandlerTest, PluginChannelsGetWhatTheirCapabilitiesAllow) {
  // A question channel of a plugin takes answers as updated input; a
  // permission channel takes decisions and rules.
  const auto questionChannel = std::make_shared<testing::FakeResponseTransport>(
      ResponseCapabilities{ResponseCapability::textInput, ResponseCapability::updatedInput});
  TransportInteractionResponseHandler questions(questionChannel);
  EXPECT_EQ(questions.handle(Kind::answers({{"Q", "A"}}), question(std::nullopt)), ResolutionOutcome::allowed);
  EXPECT_EQ(questionChannel->sent, std::vector<std::string>{R"(allow+input {"answers":{"Q":"A"}})"});

  const auto permissionChannel = std::make_shared<testing::FakeResponseTransport>(
      ResponseCapabilities{ResponseCapability::permissionResponse, ResponseCapability::updatedPermissions});
  TransportInteractionResponseHandler permissions(permissionChannel);
  permissions.resolveDuplicate(question(std::nullopt));
  EXPECT_EQ(permissionChannel->sent, std::vector<std::string>{"deny"});
}

}  // namespace
}  // namespace tovix::control
