#include "agents/connectors/open_code_source.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "agents/connectors/tests/recording_subscriber.h"
#include "agents/open_code_interaction_reply.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using control::PermissionDecision;
using platform::testing::FakeHeldConnection;
using Kind = OpenCodeInteractionRequest::Kind;

// The server's OpenCode routes as the source sees them.
struct FakeIntake {
  OpenCodeSource::Intake::EventHandler events;
  OpenCodeSource::Intake::InteractionHandler interactions;
  int attaches = 0;

  OpenCodeSource::Intake intake() {
    return {.attach =
                [this](auto onEvent, auto onInteraction) {
                  ++attaches;
                  events = std::move(onEvent);
                  interactions = std::move(onInteraction);
                },
            .detach =
                [this] {
                  events = nullptr;
                  interactions = nullptr;
                }};
  }
  bool attached() const { return events && interactions; }
};

OpenCodeInteractionRequest question(std::string requestId, std::vector<OpenCodeQuestion> questions = {
                                                                {.question = "Name?"}}) {
  return {.kind = Kind::question,
          .requestId = std::move(requestId),
          .sessionId = "ses_1",
          .version = "1.18.18",
          .questions = std::move(questions)};
}

OpenCodeInteractionRequest permission(std::string requestId) {
  return {.kind = Kind::permission, .requestId = std::move(requestId), .sessionId = "ses_1", .version = "1.18.18"};
}

class OpenCodeSourceTest : public ::testing::Test {
 protected:
  OpenCodeSourceTest() { source->start(); }

  void post(OpenCodeEventRequest request) {
    intake.events(request);
    loop.runPending();
  }
  std::shared_ptr<FakeHeldConnection> hold(const OpenCodeInteractionRequest& request) {
    auto connection = std::make_shared<FakeHeldConnection>();
    intake.interactions(request, connection);
    loop.runPending();
    return connection;
  }
  const control::InteractionRequest& shown(const OpenCodeInteractionRequest& request) {
    hold(request);
    return subscriber.interactions.back().request;
  }

  platform::ManualLoop loop;
  FakeIntake intake;
  int tokenRefreshes = 0;
  std::shared_ptr<OpenCodeSource> source = OpenCodeSource::create(
      {.main = loop, .clock = loop.clock(), .intake = intake.intake(), .refreshPluginToken = [this] {
         ++tokenRefreshes;
         throw std::runtime_error("read-only home");
       }});
  testing::RecordingSubscriber subscriber{*source};
};

TEST_F(OpenCodeSourceTest, StartRefreshesTheTokenEvenWhenThatFailsAndAttachesToTheServer) {
  EXPECT_EQ(source->id(), "opencode-plugin");
  EXPECT_EQ(source->displayInfo().displayName, "OpenCode");
  EXPECT_EQ(tokenRefreshes, 1);
  EXPECT_TRUE(intake.attached());
  source->stop();
  EXPECT_FALSE(intake.attached());
}

TEST_F(OpenCodeSourceTest, RequestsItCannotServeAreRefusedAndNeverHeld) {
  auto noQuestions = question("q1", {});
  auto otherVersion = permission("p1");
  otherVersion.version = "1.18.19";
  auto noVersion = question("q2");
  noVersion.version.reset();
  auto permissionWithoutVersion = permission("p2");
  permissionWithoutVersion.version.reset();
  for (const auto& request : {noQuestions, otherVersion, noVersion, permissionWithoutVersion}) {
    SCOPED_TRACE(request.requestId);
    const auto connection = hold(request);
    EXPECT_EQ(connection->written(), openCodeUnavailableReply());
  }
  EXPECT_TRUE(subscriber.interactions.empty());
}

TEST_F(OpenCodeSourceTest, WithoutASubscriberAHeldRequestIsAnsweredAtOnce) {
  source->onInteraction = nullptr;
  EXPECT_EQ(hold(question("q1"))->written(), openCodeDismissedReply());
  EXPECT_EQ(hold(permission("p1"))->written(), openCodePermissionReply(OpenCodePermissionReply::reject));
}

TEST_F(OpenCodeSourceTest, AQuestionIsHandedOnAfterTheCurrentTurnAndAnsweredOnItsConnection) {
  const auto connection = std::make_shared<FakeHeldConnection>();
  auto request = question("que_1", {{.question = "Name?", .header = "Who", .options = {{.label = "Pim"}}},
                                    {.question = "Colors?",
                                     .options = {{.label = "red", .description = "warm"}, {.label = "blue"}},
                                     .multiple = true}});
  request.shellPid = 4242;
  intake.interactions(request, connection);
  EXPECT_TRUE(subscriber.interactions.empty());
  loop.runPending();
  ASSERT_EQ(subscriber.interactions.size(), 1u);
  const auto& interaction = subscriber.interactions.front();
  EXPECT_EQ(interaction.sourceId, "opencode-plugin");
  const auto& shown = interaction.request;
  EXPECT_EQ(shown.toolName, "AskUserQuestion");
  EXPECT_EQ(shown.toolUseId, "que_1");
  EXPECT_EQ(shown.sessionId, "ses_1");
  EXPECT_EQ(shown.shellPid, 4242);
  EXPECT_EQ(shown.source, "opencode");
  EXPECT_EQ(shown.assistantDisplayName, "OpenCode");
  EXPECT_EQ(shown.receivedAt, loop.clock().now());
  EXPECT_FALSE(shown.permissionSuggestions || shown.title || shown.message || shown.projectDir);
  EXPECT_EQ(shown.toolInputValues(), nlohmann::json::parse(R"({"questions":[
      {"question":"Name?","header":"Who","options":[{"label":"Pim","description":""}],"multiSelect":false},
      {"question":"Colors?","header":"OpenCode","options":[{"label":"red","description":"warm"},
                                                           {"label":"blue","description":""}],"multiSelect":true}]})"));
  interaction.transport->sendAllowWithUpdatedInput({{"answers", {{"Name?", "Pim"}, {"Colors?", "red, blue"}}}});
  EXPECT_EQ(connection->written(),
            openCodeAnsweredReply(*request.questions, {{"Name?", "Pim"}, {"Colors?", "red, blue"}}));
}

TEST_F(OpenCodeSourceTest, APermissionOffersToAllowItsPatternsForGood) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* name;
    std::optional<std::string> permission;
    std::optional<Texts> patterns, always;
    std::string toolName;
    const char* suggestions;  // JSON
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"blank permission, no patterns", "  \n", {}, {}, "OpenCodePermission", "[]", {}},
      {"always wins even when empty", " bash ", Texts{"ls", "pwd"}, Texts{}, "bash", "[]", "ls\npwd"},
      {"always rules", "bash", Texts{"ls"}, Texts{"ls *"}, "bash",
       R"([{"type":"addRules","destination":"localSettings","behavior":"allow","rules":[
           {"toolName":"bash","ruleContent":"ls *"}]}])",
       "ls"},
      {"pattern rules", {}, Texts{"a", "b"}, {}, "OpenCodePermission",
       R"([{"type":"addRules","destination":"localSettings","behavior":"allow","rules":[
           {"toolName":"OpenCodePermission","ruleContent":"a"},{"toolName":"OpenCodePermission","ruleContent":"b"}]}])",
       "a\nb"},
      {"empty patterns", "edit", Texts{}, {}, "edit", "[]", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = permission(c.name);
    request.permission = c.permission;
    request.patterns = c.patterns;
    request.always = c.always;
    const auto& shown = this->shown(request);
    EXPECT_EQ(shown.toolName, c.toolName);
    ASSERT_TRUE(shown.permissionSuggestions);
    EXPECT_EQ(AnyCodable(*shown.permissionSuggestions).toJson(), nlohmann::json::parse(c.suggestions));
    EXPECT_EQ(shown.message, c.message);
    EXPECT_EQ(shown.title, "OpenCode permission");
    EXPECT_EQ(shown.toolInputValues(), (nlohmann::json{{"patterns", c.patterns.value_or(Texts{})}}));
  }
}

TEST_F(OpenCodeSourceTest, APermissionShowsItsMetadataWithThePatternsItAsksFor) {
  auto request = permission("per_1");
  request.metadata = AnyCodable::Map{{"command", "rm -rf build"}, {"patterns", "stale"}};
  request.patterns = std::vector<std::string>{"rm *"};
  EXPECT_EQ(shown(request).toolInputValues(), (nlohmann::json{{"command", "rm -rf build"}, {"patterns", {"rm *"}}}));
}

TEST_F(OpenCodeSourceTest, TheProjectIsTheRequestsFolderElseTheLastFolderItsSessionReported) {
  post({.event = "session.created", .sessionId = "ses_1", .cwd = "  /work/app\n"});
  post({.event = "session.status", .sessionId = "ses_1", .cwd = "   ", .status = "busy"});
  post({.event = "session.created", .sessionId = "ses_2", .cwd = "/work/other"});
  EXPECT_EQ(shown(question("q1")).projectDir, "/work/app");
  auto withFolder = question("q2");
  withFolder.cwd = " /given ";
  EXPECT_EQ(shown(withFolder).projectDir, " /given ");
  auto unknownSession = question("q3");
  unknownSession.sessionId = "ses_9";
  EXPECT_EQ(shown(unknownSession).projectDir, std::nullopt);
}

TEST_F(OpenCodeSourceTest, ARepeatWithinASecondOfItsFirstEmissionIsDropped) {
  const OpenCodeEventRequest before{.event = "tool.execute.before", .sessionId = "ses_1", .toolUseId = "call_1"};
  post(before);
  loop.clock().advance(0.5);
  post(before);
  loop.clock().advance(0.5);
  post(before);  // 1.0 s after the first: still a repeat
  loop.clock().advance(0.1);
  post(before);
  post({.event = "tool.execute.before", .sessionId = "ses_1", .toolUseId = "call_2"});
  post({.event = "session.status", .sessionId = "ses_1", .status = "busy"});
  post({.event = "session.status", .sessionId = "ses_1", .status = "idle"});
  post({.event = "session.idle", .sessionId = "ses_1"});
  post({.event = "session.error", .sessionId = "ses_1", .reason = "MessageAbortedError"});
  post({.event = "message.updated", .sessionId = "ses_1"});
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PreToolUse", "event PreToolUse", "event PreToolUse",
                                                      "event TurnStarted", "event Stop", "event Stop",
                                                      "event Interrupt"}));
  EXPECT_EQ(subscriber.events.front().source(), "opencode");
}

TEST_F(OpenCodeSourceTest, AReplyInOpenCodeSupersedesTheHeldRequestAndIsStillEmitted) {
  const auto asked = hold(question("que_1"));
  const auto other = hold(permission("per_1"));
  post({.event = "question.replied", .sessionId = "ses_1", .toolUseId = "que_1"});
  EXPECT_EQ(asked->written(), openCodeSupersededReply());
  EXPECT_TRUE(other->isOpen());
  EXPECT_EQ(subscriber.log.back(), "event PermissionResult");
  post({.event = "permission.replied", .sessionId = "ses_1", .toolUseId = "per_1"});
  EXPECT_EQ(other->written(), openCodeSupersededReply());
}

TEST_F(OpenCodeSourceTest, ARequestAnsweredHereIsNotWrittenAgainWhenOpenCodeReportsTheReply) {
  const auto connection = hold(permission("per_1"));
  subscriber.interactions.back().transport->sendDecision(PermissionDecision::allow);
  post({.event = "permission.replied", .sessionId = "ses_1", .toolUseId = "per_1"});
  EXPECT_EQ(connection->written(), openCodePermissionReply(OpenCodePermissionReply::once));
  EXPECT_EQ(connection->sendCount(), 1);
}

TEST_F(OpenCodeSourceTest, ANewerRequestWithTheSameIdSupersedesTheOlder) {
  const auto first = hold(question("que_1"));
  const auto second = hold(question("que_1"));
  EXPECT_EQ(first->written(), openCodeSupersededReply());
  EXPECT_TRUE(second->isOpen());
  source->stop();
  EXPECT_EQ(second->written(), openCodeSupersededReply());
}

TEST_F(OpenCodeSourceTest, StopSupersedesEveryHeldRequestAndARestartBeginsAfresh) {
  post({.event = "session.created", .sessionId = "ses_1", .cwd = "/work/app"});
  const auto asked = hold(question("que_1"));
  const auto permitted = hold(permission("per_1"));
  source->stop();
  EXPECT_EQ(asked->written(), openCodeSupersededReply());
  EXPECT_EQ(permitted->written(), openCodeSupersededReply());

  source->start();
  EXPECT_EQ(intake.attaches, 2);
  EXPECT_EQ(shown(question("que_2")).projectDir, std::nullopt);
  post({.event = "session.created", .sessionId = "ses_1", .cwd = "/work/app"});
  EXPECT_EQ(subscriber.log,
            (std::vector<std::string>{"event SessionStart", "interaction AskUserQuestion",
                                      "interaction OpenCodePermission", "interaction AskUserQuestion",
                                      "event SessionStart"}));
}

TEST_F(OpenCodeSourceTest, TheServerHandlersOutliveTheSourceHarmlessly) {
  const auto events = intake.events;
  const auto interactions = intake.interactions;
  source.reset();
  events({.event = "session.created", .sessionId = "ses_1"});
  const auto connection = std::make_shared<FakeHeldConnection>();
  interactions(question("que_1"), connection);
  loop.runPending();
  EXPECT_TRUE(subscriber.log.empty());
}

}  // namespace
}  // namespace tovix::agents
