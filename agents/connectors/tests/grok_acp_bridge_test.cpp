#include "agents/connectors/grok_acp_bridge.h"

#include <gtest/gtest.h>

#include "agents/connectors/grok_acp_bridge_error.h"
#include "agents/connectors/tests/fake_grok_agent.h"
#include "platform/manual_loop.h"

namespace tovix::agents {
namespace {

using nlohmann::json;

// How a task ended: "ok", or its error's description.
struct Ending {
  std::optional<std::string> text;
  bool done() const { return text.has_value(); }
};

class GrokACPBridgeTest : public ::testing::Test {
 protected:
  GrokACPBridgeTest() {
    bridge->setInteractionHandler([this](GrokACPIncomingInteraction interaction) {
      interactions.push_back(std::move(interaction));
    });
    bridge->setResolutionHandler([this](std::string toolCallID) { resolutions.push_back(std::move(toolCallID)); });
  }

  // Requests still waiting fail, so that no task is left suspended.
  ~GrokACPBridgeTest() override {
    bridge->stop();
    settle();
  }

  std::shared_ptr<Ending> run(platform::Task<void> task) {
    auto ending = std::make_shared<Ending>();
    platform::spawn(main, std::move(task), [ending](platform::Outcome<void> outcome) {
      try {
        outcome.take();
        ending->text = "ok";
      } catch (const std::exception& error) {
        ending->text = error.what();
      }
    });
    settle();
    return ending;
  }
  void settle() {
    while (main.runPending() + queue.runPending() > 0) {
    }
  }
  void say(const std::string& bytes) {
    agent.say(bytes);
    settle();
  }
  // Starts the bridge; the agent answers "initialize".
  void started() {
    auto start = run(bridge->start());
    agent.reply(agent.received().back()["id"]);
    settle();
    ASSERT_EQ(start->text, "ok");
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const auto& message : agent.received()) names.push_back(message.value("method", "<result>"));
    return names;
  }

  platform::ManualLoop main;
  platform::ManualLoop queue;
  testing::FakeGrokAgent agent;
  std::shared_ptr<GrokACPBridge> bridge = GrokACPBridge::create(
      {.executable = "/opt/grok", .queue = queue, .main = main, .launch = agent.launcher(), .appVersion = "1.2.3"});
  std::vector<GrokACPIncomingInteraction> interactions;
  std::vector<std::string> resolutions;
};

TEST_F(GrokACPBridgeTest, StartRunsTheAgentAndInitializesItOnceForEveryCaller) {
  auto first = run(bridge->start());
  auto second = run(bridge->start());
  ASSERT_EQ(agent.launches.size(), 1u);
  EXPECT_EQ(agent.launches[0].executable, "/opt/grok");
  EXPECT_EQ(agent.launches[0].arguments, (std::vector<std::string>{"agent", "--leader", "stdio"}));
  const json expected = {
      {"jsonrpc", "2.0"},
      {"id", 1},
      {"method", "initialize"},
      {"params",
       {{"protocolVersion", "1"},
        {"clientCapabilities", {{"fs", {{"readTextFile", false}, {"writeTextFile", false}}}, {"terminal", false}}},
        {"clientInfo", {{"name", "tovix_desktop"}, {"title", "Tovix Desktop"}, {"version", "1.2.3"}}}}}};
  EXPECT_EQ(agent.received(), std::vector<json>{expected});
  EXPECT_FALSE(first->done() || second->done());

  agent.reply(1);
  settle();
  EXPECT_EQ(first->text, "ok");
  EXPECT_EQ(second->text, "ok");
  EXPECT_EQ(run(bridge->start())->text, "ok");
  EXPECT_EQ(agent.launches.size(), 1u);
}

TEST_F(GrokACPBridgeTest, ARelaunchedAgentGetsTheNextRequestIdAndLoadsSessionsAgain) {
  started();
  EXPECT_EQ(run(bridge->subscribe("s1", "/w"))->done(), false);
  agent.reply(2);
  settle();
  agent.exit(0);
  settle();
  auto again = run(bridge->subscribe("s1", "/w"));
  ASSERT_EQ(agent.launches.size(), 2u);
  EXPECT_EQ(agent.received().back()["id"], 3);
  agent.reply(3);
  settle();
  EXPECT_EQ(agent.received().back(),
            (json{{"jsonrpc", "2.0"},
                  {"id", 4},
                  {"method", "session/load"},
                  {"params", {{"sessionId", "s1"}, {"cwd", "/w"}, {"mcpServers", json::array()}}}}));
  agent.reply(4);
  settle();
  EXPECT_EQ(again->text, "ok");
}

TEST_F(GrokACPBridgeTest, LoadsEachSessionOnceAndRetriesOneThatFailed) {
  for (const auto& cwd : std::vector<std::optional<std::string>>{std::nullopt, ""}) {
    EXPECT_EQ(run(bridge->subscribe("s1", cwd))->text, "ok");
  }
  EXPECT_EQ(run(bridge->subscribe("", "/w"))->text, "ok");
  EXPECT_TRUE(agent.launches.empty());

  started();
  auto failing = run(bridge->subscribe("s1", "/w"));
  agent.sayLine({{"id", 2}, {"error", {{"code", -32602}, {"message", "no such session"}}}});
  settle();
  EXPECT_EQ(failing->text, "Grok Build rejected an ACP request: no such session");
  auto retried = run(bridge->subscribe("s1", "/w"));
  agent.reply(3);
  settle();
  EXPECT_EQ(retried->text, "ok");
  EXPECT_EQ(run(bridge->subscribe("s1", "/elsewhere"))->text, "ok");
  EXPECT_EQ(methods(), (std::vector<std::string>{"initialize", "session/load", "session/load"}));
}

TEST_F(GrokACPBridgeTest, ARepliesErrorMemberDecidesTheOutcome) {
  struct Case {
    json reply;
    std::string ending;
  };
  const Case cases[] = {
      {{{"error", {{"code", -1}, {"message", "denied"}}}}, "Grok Build rejected an ACP request: denied"},
      {{{"error", {{"code", -1}}}}, "Grok Build rejected an ACP request: unknown ACP error"},
      {{{"error", "odd"}}, "ok"},
      {{{"result", json::object()}}, "ok"},
  };
  auto id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    auto start = run(bridge->start());
    auto reply = c.reply;
    reply["id"] = agent.received().back()["id"];
    // A reply to an id nobody waits for changes nothing.
    agent.sayLine({{"id", 999}, {"error", {{"message", "stray"}}}});
    agent.sayLine(reply);
    settle();
    EXPECT_EQ(start->text, c.ending);
    EXPECT_EQ(agent.received().back()["id"], id++);
    bridge->stop();
    settle();
  }
}

TEST_F(GrokACPBridgeTest, SplitsOutputIntoLinesAndHandsOnWhatTheAgentAsks) {
  started();
  const json question = {{"jsonrpc", "2.0"}, {"id", "q-1"}, {"method", "x.ai/ask_user_question"},
                         {"params", {{"toolCallId", "t"}}}};
  const json settled = {{"method", "x.ai/session_notification"},
                        {"params", {{"update", {{"sessionUpdate", "interaction_resolved"}, {"tool_call_id", "t"}}}}}};
  const auto text = question.dump();
  say("\n\nnot json\n[1]\n" + text.substr(0, 10));
  EXPECT_TRUE(interactions.empty());
  say(text.substr(10) + "\n" + settled.dump() + "\n{\"id\":5,\"method\":\"session/update\",\"params\":{}}\n");
  ASSERT_EQ(interactions.size(), 1u);
  EXPECT_EQ(interactions[0].params, (json{{"toolCallId", "t"}}));
  EXPECT_EQ(resolutions, std::vector<std::string>{"t"});

  bridge->respond(interactions[0].requestID, {{"outcome", "cancelled"}});
  bridge->respond(GrokACPRequestID(7), {{"outcome", "approved"}});
  settle();
  EXPECT_EQ(agent.receivedLines().back(), R"({"id":7,"jsonrpc":"2.0","result":{"outcome":"approved"}})");
  EXPECT_EQ(agent.received().end()[-2],
            (json{{"jsonrpc", "2.0"}, {"id", "q-1"}, {"result", {{"outcome", "cancelled"}}}}));
  // Only the agent's own replies were written: nothing for the ignored request.
  EXPECT_EQ(methods(), (std::vector<std::string>{"initialize", "<result>", "<result>"}));
}

TEST_F(GrokACPBridgeTest, WhenTheAgentEndsWaitingRequestsFailWithWhatItSaid) {
  struct Case {
    std::string standardError;
    std::string ending;
  };
  const Case cases[] = {
      {"", "Grok Build rejected an ACP request: exit status 2"},
      {"  \n", "Grok Build rejected an ACP request: exit status 2"},
      {"fatal: not logged in\n", "Grok Build rejected an ACP request: fatal: not logged in"},
  };
  for (const auto& c : cases) {
    auto start = run(bridge->start());
    agent.complain(c.standardError);
    settle();
    agent.exit(2);
    settle();
    EXPECT_EQ(start->text, c.ending);
    bridge->respond(GrokACPRequestID(1), json::object());
    settle();
    EXPECT_EQ(methods().back(), "initialize");
  }
}

TEST_F(GrokACPBridgeTest, KeepsOnlyTheLastBytesOfStandardError) {
  auto start = run(bridge->start());
  agent.complain(std::string(70000, 'a'));
  agent.complain("b" + std::string(GrokACPBridge::kStandardErrorCap - 1, 'c'));
  settle();
  agent.exit(1);
  settle();
  EXPECT_EQ(*start->text,
            "Grok Build rejected an ACP request: b" + std::string(GrokACPBridge::kStandardErrorCap - 1, 'c'));
}

TEST_F(GrokACPBridgeTest, StoppingFailsWaitingRequestsAndEndsTheAgent) {
  auto start = run(bridge->start());
  bridge->stop();
  settle();
  EXPECT_EQ(start->text, "The Grok Build ACP bridge is not running.");
  EXPECT_TRUE(agent.terminated());
  // Late output of the stopped agent is dropped.
  agent.reply(1);
  settle();
  auto restart = run(bridge->start());
  EXPECT_EQ(agent.launches.size(), 2u);
  EXPECT_FALSE(restart->done());
}

TEST_F(GrokACPBridgeTest, TheEndOfAnEarlierAgentLeavesTheCurrentOneRunning) {
  started();
  bridge->stop();
  settle();
  started();
  EXPECT_EQ(agent.launches.size(), 2u);
  // The bridge learns of its first child's end only now.
  agent.exit(9, 0);
  settle();
  EXPECT_EQ(run(bridge->start())->text, "ok");
  EXPECT_EQ(agent.launches.size(), 2u);
}

TEST(GrokACPBridgeStartTest, FailsClearlyWithoutTheProgramOrWhenItCannotBeLaunched) {
  platform::ManualLoop loop;
  testing::FakeGrokAgent agent;
  agent.launchError = std::make_error_code(std::errc::permission_denied);
  struct Case {
    std::optional<std::filesystem::path> executable;
    std::string ending;
  };
  const Case cases[] = {{std::nullopt, "Grok Build is not installed."},
                        {"/opt/grok", std::make_error_code(std::errc::permission_denied).message()}};
  for (const auto& c : cases) {
    auto bridge = GrokACPBridge::create(
        {.executable = c.executable, .queue = loop, .main = loop, .launch = agent.launcher(), .appVersion = "1"});
    std::string ending;
    platform::spawn(loop, bridge->start(), [&](platform::Outcome<void> outcome) {
      try {
        outcome.take();
      } catch (const std::exception& error) {
        ending = error.what();
      }
    });
    loop.runPending();
    EXPECT_EQ(ending, c.ending);
  }
}

}  // namespace
}  // namespace tovix::agents
