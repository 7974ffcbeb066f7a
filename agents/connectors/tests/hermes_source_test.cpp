#include "agents/connectors/hermes_source.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "agents/connectors/tests/recording_subscriber.h"
#include "agents/hermes_interaction_reply.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using platform::testing::FakeHeldConnection;

// The server's Hermes routes as the source sees them.
struct FakeServer {
  HermesSource::Intake intake() {
    return {.attach = [this](auto onEvent, auto onInteraction) {
              eventHandler = std::move(onEvent);
              interactionHandler = std::move(onInteraction);
            },
            .detach = [this] {
              eventHandler = nullptr;
              interactionHandler = nullptr;
            }};
  }
  bool attached() const { return eventHandler && interactionHandler; }

  HermesSource::Intake::EventHandler eventHandler;
  HermesSource::Intake::InteractionHandler interactionHandler;
};

class HermesSourceTest : public ::testing::Test {
 protected:
  std::shared_ptr<HermesSource> makeSource(HermesSource::Intake intake) {
    return HermesSource::create({.main = loop,
                                 .clock = loop.clock(),
                                 .intake = std::move(intake),
                                 .isPluginInstalled = [this] { return pluginInstalled; },
                                 .writePluginTokenFile =
                                     [this] {
                                       ++tokenWrites;
                                       if (tokenWriteFails) throw std::runtime_error("read-only");
                                     }});
  }
  void post(const nlohmann::json& body) { server.eventHandler(HermesEventRequest::decode(body.dump())); }
  std::shared_ptr<FakeHeldConnection> ask(nlohmann::json body) {
    body["kind"] = "clarify";
    if (!body.contains("choices")) body["choices"] = nlohmann::json::array();
    auto connection = std::make_shared<FakeHeldConnection>();
    server.interactionHandler(HermesInteractionRequest::decode(body.dump()), connection);
    loop.runPending();
    return connection;
  }
  static bool closedWithoutResponse(const FakeHeldConnection& connection) {
    return !connection.isOpen() && connection.sendCount() == 0;
  }

  platform::ManualLoop loop;
  FakeServer server;
  bool pluginInstalled = true;
  bool tokenWriteFails = false;
  int tokenWrites = 0;
  std::shared_ptr<HermesSource> source = makeSource(server.intake());
  testing::RecordingSubscriber subscriber{*source};
};

TEST_F(HermesSourceTest, IsTheHermesConnector) {
  EXPECT_EQ(source->id(), "hermes");
  EXPECT_EQ(source->displayInfo(), (control::AgentDisplayInfo{"Hermes", "bolt.horizontal.circle.fill", {249, 93, 2}}));
}

TEST_F(HermesSourceTest, StartsByRefreshingTheTokenOfAnInstalledPluginAndAttaching) {
  struct Case {
    const char* what;
    bool installed;
    bool writeFails;
    bool withServer;
    int tokenWrites;
  };
  const Case cases[] = {
      {"installed", true, false, true, 1},
      {"not installed", false, false, true, 0},
      {"token write fails", true, true, true, 1},
      {"no server", true, false, false, 1},
  };
  for (const auto& c : cases) {
    pluginInstalled = c.installed;
    tokenWriteFails = c.writeFails;
    tokenWrites = 0;
    server = {};
    platform::testing::CapturedLog log;
    const auto started = makeSource(c.withServer ? server.intake() : HermesSource::Intake{});
    EXPECT_NO_THROW(started->start()) << c.what;
    EXPECT_EQ(tokenWrites, c.tokenWrites) << c.what;
    EXPECT_EQ(server.attached(), c.withServer) << c.what;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[tovix-desktop] HermesSource starting"}) << c.what;
  }
}

TEST_F(HermesSourceTest, AttachesHandlersThatDoNothingOnceTheSourceIsGone) {
  source->start();
  source.reset();
  post({{"event", "tool.start"}, {"session_id", "S"}});
  EXPECT_TRUE(closedWithoutResponse(*ask({{"question", "Why?"}})));
  EXPECT_TRUE(subscriber.log.empty());
}

TEST_F(HermesSourceTest, PublishesMappedEventsAndDropsUnmappableOnes) {
  source->start();
  post({{"event", "tool.start"}, {"session_id", "S"}, {"tool_name", "read"}});
  post({{"session_id", "S"}, {"payload", {{"event", "tool.start"}}}});
  post({{"event", "approval.request"}, {"session_id", "S"}, {"message", "ls"}});
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PreToolUse", "event PermissionRequest"}));
  EXPECT_EQ(subscriber.events.front().source(), "hermes");
  EXPECT_EQ(subscriber.events.back().toolName(), "HermesApproval");

  source->onEvent = nullptr;
  EXPECT_NO_FATAL_FAILURE(post({{"event", "tool.start"}}));
}

TEST_F(HermesSourceTest, DropsRepeatsWithinTwoSecondsOfTheFirst) {
  struct Step {
    double later;
    nlohmann::json body;
    bool published;
  };
  const nlohmann::json toolStart = {{"event", "tool.start"}, {"session_id", "S"}, {"tool_use_id", "c1"}};
  const nlohmann::json taskStep = {{"event", "tool.start"}, {"session_id", "S"}, {"task_id", "t1"}};
  const nlohmann::json sessionStart = {{"event", "session.start"}, {"session_id", "S"}, {"cwd", "/w"}};
  const nlohmann::json sessionEnd = {{"event", "session.end"}, {"session_id", "S"}};
  const nlohmann::json prompt = {{"event", "message.start"}, {"session_id", "S"}, {"cwd", "/w"}};
  const nlohmann::json anonymous = {{"event", "tool.start"}, {"tool_use_id", "c1"}};
  const nlohmann::json blankSession = {{"event", "tool.start"}, {"session_id", ""}, {"tool_use_id", "c1"}};
  nlohmann::json otherFolder = sessionStart;
  otherFolder["cwd"] = "/v";
  nlohmann::json otherCall = toolStart;
  otherCall["tool_use_id"] = "c2";
  nlohmann::json blankCall = toolStart;
  blankCall["tool_use_id"] = "";
  nlohmann::json complete = toolStart;
  complete["event"] = "tool.complete";

  const std::pair<const char*, std::vector<Step>> cases[] = {
      {"half a second apart", {{0, toolStart, true}, {0.5, toolStart, false}, {2, toolStart, true}}},
      {"every second", {{0, toolStart, true}, {1, toolStart, false}, {1, toolStart, false}, {1, toolStart, true},
                        {1, toolStart, false}, {1, toolStart, false}, {1, toolStart, true}}},
      {"another call", {{0, toolStart, true}, {0, otherCall, true}, {0, complete, true}}},
      {"by task", {{0, taskStep, true}, {1, taskStep, false}}},
      {"a blank call id falls back", {{0, blankCall, true}, {0, blankCall, true}}},
      {"no session", {{0, anonymous, true}, {0, anonymous, true}}},
      {"a blank session", {{0, blankSession, true}, {0, blankSession, true}}},
      {"same folder", {{0, sessionStart, true}, {1.9, sessionStart, false}}},
      {"other folder", {{0, sessionStart, true}, {0.1, otherFolder, true}}},
      {"session end without folder", {{0, sessionEnd, true}, {0.1, sessionEnd, false}}},
      {"no id and no session moment", {{0, prompt, true}, {0, prompt, true}}},
  };
  source->start();
  for (const auto& [what, steps] : cases) {
    source->stop();
    source->start();
    for (const auto& step : steps) {
      loop.advance(step.later);
      const auto before = subscriber.events.size();
      post(step.body);
      EXPECT_EQ(subscriber.events.size() - before, step.published ? 1u : 0u) << what << " at " << step.body.dump();
    }
  }
}

TEST_F(HermesSourceTest, RaisesAQuestionCardForAClarifyQuestion) {
  source->start();
  const auto connection = ask({{"request_id", " r1 \n"},
                               {"session_id", "S"},
                               {"cwd", "/w/project"},
                               {"question", "\n  Which colour?  "},
                               {"choices", {"Blue", "", "Blue"}}});
  ASSERT_EQ(subscriber.interactions.size(), 1u);
  const auto& interaction = subscriber.interactions.front();
  EXPECT_EQ(interaction.sourceId, "hermes");
  const auto& request = interaction.request;
  EXPECT_EQ(request.toolName, "AskUserQuestion");
  EXPECT_EQ(request.toolUseId, "r1");
  EXPECT_EQ(request.sessionId, "S");
  EXPECT_EQ(request.projectDir, "/w/project");
  EXPECT_EQ(request.projectName, std::nullopt);
  EXPECT_EQ(request.source, "hermes");
  EXPECT_EQ(request.assistantDisplayName, "Hermes");
  EXPECT_EQ(request.receivedAt, loop.clock().now());
  EXPECT_EQ(request.agentId, std::nullopt);
  EXPECT_FALSE(request.prefersNewestInteractiveCodexProcess);
  EXPECT_EQ(request.toolInputValues(), nlohmann::json::parse(R"({"questions":[{"question":"Which colour?",
      "header":"Hermes","options":[{"label":"Blue"},{"label":""},{"label":"Blue"}],"multiSelect":false}]})"));

  EXPECT_TRUE(connection->isOpen()) << "nothing is written until the user answers";
  EXPECT_TRUE(interaction.transport->sendAllowWithUpdatedInput({{"answers", {{"Which colour?", " Blue "}}}}));
  EXPECT_EQ(connection->written(), hermesAnsweredReply("Blue"));
}

TEST_F(HermesSourceTest, ClosesABlankQuestionOrOneNobodyTakes) {
  source->start();
  EXPECT_TRUE(closedWithoutResponse(*ask({{"question", " \n\t "}})));
  EXPECT_TRUE(subscriber.log.empty());

  source->onInteraction = nullptr;
  EXPECT_TRUE(closedWithoutResponse(*ask({{"question", "Why?"}})));
}

TEST_F(HermesSourceTest, GeneratesAnIdForABlankRequestId) {
  source->start();
  const auto first = ask({{"question", "One?"}, {"request_id", "  "}});
  const auto second = ask({{"question", "Two?"}});
  ASSERT_EQ(subscriber.interactions.size(), 2u);
  for (const auto& interaction : subscriber.interactions) {
    const auto& id = interaction.request.toolUseId.value_or("");
    EXPECT_TRUE(platform::Uuid::parse(id).has_value()) << id;
    EXPECT_EQ(platform::Uuid::parse(id)->text(), id) << "upper case";
  }
  EXPECT_NE(subscriber.interactions[0].request.toolUseId, subscriber.interactions[1].request.toolUseId);
  EXPECT_TRUE(first->isOpen());
  EXPECT_TRUE(second->isOpen());
}

TEST_F(HermesSourceTest, ANewerQuestionWithTheSameIdReplacesTheOpenOne) {
  source->start();
  const auto older = ask({{"question", "One?"}, {"request_id", "r1"}});
  int olderClosedRemotely = 0;
  subscriber.interactions.front().transport->onRemoteClose([&] { ++olderClosedRemotely; });
  const auto newer = ask({{"question", "Two?"}, {"request_id", "r1"}});
  EXPECT_TRUE(closedWithoutResponse(*older));
  EXPECT_EQ(olderClosedRemotely, 1) << "the card of the older question goes";
  EXPECT_TRUE(newer->isOpen());
  ASSERT_EQ(subscriber.interactions.size(), 2u);

  const auto untouched = ask({{"question", "Three?"}, {"request_id", "r2"}});
  const auto replaced = ask({{"question", "Four?"}, {"request_id", "r2"}});
  source->stop();
  EXPECT_TRUE(closedWithoutResponse(*newer)) << "still held after the older one's removal ran";
  EXPECT_TRUE(closedWithoutResponse(*replaced));
}

TEST_F(HermesSourceTest, StoppingClosesOpenQuestionsAndDetaches) {
  source->start();
  const auto first = ask({{"question", "One?"}});
  const auto second = ask({{"question", "Two?"}});
  int cardsClosed = 0;
  for (const auto& interaction : subscriber.interactions) interaction.transport->onRemoteClose([&] { ++cardsClosed; });

  platform::testing::CapturedLog log;
  source->stop();
  EXPECT_TRUE(closedWithoutResponse(*first));
  EXPECT_TRUE(closedWithoutResponse(*second));
  EXPECT_FALSE(server.attached());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[tovix-desktop] HermesSource stopping"});
  loop.runPending();
  EXPECT_EQ(cardsClosed, 2);

  source->start();
  post({{"event", "session.start"}, {"session_id", "S"}});
  EXPECT_EQ(subscriber.events.size(), 1u) << "the source starts again";
}

TEST_F(HermesSourceTest, ForgetsQuestionsThatEnded) {
  source->start();
  const std::weak_ptr<FakeHeldConnection> answered = ask({{"question", "One?"}});
  const std::weak_ptr<FakeHeldConnection> hungUp = ask({{"question", "Two?"}});
  subscriber.interactions[0].transport->sendAllowWithUpdatedInput({{"answers", {{"One?", "yes"}}}});
  subscriber.interactions[1].transport->onRemoteClose([] {});
  hungUp.lock()->peerCloses();
  loop.runPending();
  subscriber.interactions.clear();

  ask({{"question", "Three?"}});
  EXPECT_TRUE(answered.expired());
  EXPECT_TRUE(hungUp.expired());
}

}  // namespace
}  // namespace tovix::agents
