#include "agents/connectors/grok_build_source.h"

#include <gtest/gtest.h>

#include "agents/connectors/grok_acp_permission_transport.h"
#include "agents/connectors/grok_acp_plan_transport.h"
#include "agents/connectors/grok_acp_question_transport.h"
#include "agents/connectors/tests/fake_grok_agent.h"
#include "agents/connectors/tests/recording_subscriber.h"
#include "control/interactions/terminal_fallback_transport.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using control::HookConnectionTransport;
using control::PermissionDecision;
using control::TerminalFallbackTransport;
using nlohmann::json;
using Fields = AgentEvent::Fields;

json request(const json& id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json questionParams(const std::string& toolCallID, json questions = json::array({{{"question", "Q"}}})) {
  return {{"sessionId", "s1"}, {"toolCallId", toolCallID}, {"questions", std::move(questions)}};
}

json settled(const std::string& toolCallID) {
  return {{"method", "x.ai/session_notification"},
          {"params", {{"update", {{"sessionUpdate", "interaction_resolved"}, {"tool_call_id", toolCallID}}}}}};
}

class GrokBuildSourceTest : public ::testing::Test {
 protected:
  ~GrokBuildSourceTest() override {
    source->stop();
    loop.runPending();
  }

  AgentEvent event(Fields fields) {
    if (!fields.source) fields.source = "grok-build";
    return AgentEvent(std::move(fields), loop.clock());
  }
  void hook(Fields fields) {
    source->handleHookEvent(event(std::move(fields)));
    loop.runPending();
  }
  void askQuestion(std::optional<std::string> toolUseID, std::string toolName = "AskUserQuestion") {
    hook({.hookEventName = "PreToolUse", .sessionId = "s1", .cwd = "/w/proj", .toolName = toolName,
          .toolUseId = std::move(toolUseID)});
  }
  // Starts the source; the agent answers "initialize" and every session load.
  void startWithAgent() {
    source->start();
    loop.runPending();
    agent.reply(1);
    loop.runPending();
  }
  void agentSays(const json& message) {
    agent.sayLine(message);
    loop.runPending();
  }
  std::vector<json> results() const {
    std::vector<json> results;
    for (const auto& message : agent.received()) {
      if (message.contains("result")) results.push_back(message["result"]);
    }
    return results;
  }
  const control::InteractionRequest& lastRequest() const { return subscriber.interactions.back().request; }

  platform::ManualLoop loop;
  testing::FakeGrokAgent agent;
  testing::RecordingTerminalFocus focus;
  std::shared_ptr<GrokACPBridge> bridge = GrokACPBridge::create(
      {.executable = "/opt/grok", .queue = loop, .main = loop, .launch = agent.launcher(), .appVersion = "1"});
  std::shared_ptr<GrokBuildSource> source = GrokBuildSource::create(
      {.main = loop, .clock = loop.clock(), .bridge = bridge, .terminalFocus = focus.focus()});
  testing::RecordingSubscriber subscriber{*source};
};

TEST_F(GrokBuildSourceTest, AcceptsOnlyGrokBuildHooks) {
  EXPECT_EQ(source->id(), "grok-build-hooks");
  for (const char* grok : {"grok-build", "grok_build", "grok"}) {
    EXPECT_TRUE(source->acceptsHook(event({.source = grok})));
  }
  for (const char* other : {"kimi", "codex", "grok-cli"}) EXPECT_FALSE(source->acceptsHook(event({.source = other})));
}

TEST_F(GrokBuildSourceTest, EveryHookIsEmittedAndLoadsItsSessionOnce) {
  startWithAgent();
  hook({.hookEventName = "SessionStart", .sessionId = "s1", .cwd = "/w/proj"});
  agent.reply(2);
  hook({.hookEventName = "PreToolUse", .sessionId = "s1", .cwd = "/w/proj", .toolName = "Bash", .toolUseId = "t"});
  // Without a working folder a session cannot be loaded.
  hook({.hookEventName = "PostToolUse", .sessionId = "s2", .toolName = "AskUserQuestion", .toolUseId = "t"});
  hook({.hookEventName = "Stop"});
  loop.advance(5);
  EXPECT_EQ(subscriber.log,
            (std::vector<std::string>{"event SessionStart", "event PreToolUse", "event PostToolUse", "event Stop"}));
  const auto sent = agent.received();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["method"], "session/load");
  EXPECT_EQ(sent[1]["params"]["sessionId"], "s1");
  EXPECT_EQ(sent[1]["params"]["cwd"], "/w/proj");
}

TEST_F(GrokBuildSourceTest, AQuestionFromTheAgentInTimeReplacesTheTerminalFallback) {
  startWithAgent();
  askQuestion("t1");
  loop.advance(1);
  agentSays(request("q-7", "x.ai/ask_user_question",
                    questionParams("t1", json::array({{{"question", "Q"}, {"options", json::array()}},
                                                      {{"question", "R"}, {"multiSelect", true}}}))));
  loop.advance(5);
  ASSERT_EQ(subscriber.log, (std::vector<std::string>{"event PreToolUse", "interaction AskUserQuestion"}));
  const auto& interaction = subscriber.interactions.back();
  EXPECT_EQ(interaction.sourceId, "grok-build-hooks");
  ASSERT_NE(dynamic_cast<GrokACPQuestionTransport*>(interaction.transport.get()), nullptr);
  const auto& request = interaction.request;
  EXPECT_EQ(request.sessionId, "s1");
  EXPECT_EQ(request.toolUseId, "t1");
  EXPECT_EQ(request.projectDir, "/w/proj");
  EXPECT_EQ(request.projectName, "proj");
  EXPECT_EQ(request.source, "grok-build");
  EXPECT_EQ(request.assistantDisplayName, "Grok Build");
  EXPECT_EQ(request.receivedAt, loop.clock().now() - 5);
  EXPECT_EQ(request.toolInputValues(),
            (json{{"questions", {{{"question", "Q"}, {"options", json::array()}, {"multiSelect", false}},
                                 {{"question", "R"}, {"multiSelect", true}}}}}));

  interaction.transport->sendAllowWithUpdatedInput({{"answers", {{"R", "x"}}}});
  loop.runPending();
  EXPECT_EQ(agent.received().back()["id"], "q-7");
}

TEST_F(GrokBuildSourceTest, AQuestionHookAloneSendsTheUserToTheTerminal) {
  struct Case {
    std::optional<std::string> toolUseID;
    std::string toolName;
    double delay;
  };
  const Case cases[] = {
      {"t1", "AskUserQuestion", 1.5}, {"t2", "ask_user_question", 1.5}, {std::nullopt, "AskUserQuestion", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toolName + " " + c.toolUseID.value_or("-"));
    subscriber.interactions.clear();
    askQuestion(c.toolUseID, c.toolName);
    if (c.delay > 0) {
      loop.advance(c.delay - 0.01);
      EXPECT_TRUE(subscriber.interactions.empty());
      loop.advance(0.01);
    }
    ASSERT_EQ(subscriber.interactions.size(), 1u);
    const auto& interaction = subscriber.interactions.back();
    const auto* fallback = dynamic_cast<TerminalFallbackTransport*>(interaction.transport.get());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->expiresAt(), loop.clock().now() + 1800);
    EXPECT_EQ(interaction.request.toolName, c.toolName);
    interaction.transport->sendDecision(PermissionDecision::allow);
    loop.runPending();
    ASSERT_FALSE(focus.targets.empty());
    EXPECT_EQ(focus.targets.back().sessionId, "s1");
    EXPECT_FALSE(focus.targets.back().prefersNewestInteractiveCodexProcess);
  }
}

TEST_F(GrokBuildSourceTest, APermissionHookIsHandedBackToTheTerminalOverItsConnection) {
  auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  source->handleHookPermission(event({.hookEventName = "PermissionRequest", .sessionId = "s1", .toolName = "Bash"}),
                               connection);
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PermissionRequest"}));
  loop.runPending();
  ASSERT_EQ(subscriber.log, (std::vector<std::string>{"event PermissionRequest", "interaction Bash"}));
  const auto& transport = subscriber.interactions.back().transport;
  EXPECT_EQ(transport->capabilities(), HookConnectionTransport::codexCapabilities());
  transport->sendDecision(PermissionDecision::allow);
  EXPECT_EQ(connection->written(), HookConnectionTransport::nativePromptReply());
}

TEST_F(GrokBuildSourceTest, APermissionRequestFromTheAgentBecomesACard) {
  startWithAgent();
  hook({.hookEventName = "SessionStart", .sessionId = "s1", .cwd = "/w/proj"});
  const auto always = json::array({{{"kind", "allow_always"}, {"optionId", "a"}}});
  const auto once =
      json::array({{{"kind", "allow_once"}, {"optionId", "o"}}, {{"kind", "reject_once"}, {"optionId", "r"}}});
  const auto suggestion = [](const std::string& toolName) {
    return json::array({{{"type", "addRules"},
                         {"destination", "session"},
                         {"behavior", "allow"},
                         {"rules", {{{"toolName", toolName}, {"ruleContent", ""}}}}}});
  };
  struct Case {
    json toolCall;
    json options;
    std::string toolName;
    json toolInput;
    json suggestions;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {{{"toolCallId", "t1"}, {"title", "Run ls"}, {"kind", "execute"}, {"rawInput", {{"command", "ls"}}}},
       always, "Run ls", {{"command", "ls"}}, suggestion("Run ls"), "Run ls"},
      {{{"toolCallId", "t2"}, {"kind", "edit"}, {"rawInput", "a.txt"}}, once, "edit", {{"input", "a.txt"}}, nullptr,
       std::nullopt},
      {{{"toolCallId", "t3"}}, always, "Tool", nullptr, suggestion("tool"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toolCall.dump());
    agentSays(request(5, "session/request_permission",
                      {{"sessionId", "s1"}, {"toolCall", c.toolCall}, {"options", c.options}}));
    const auto& interaction = subscriber.interactions.back();
    ASSERT_NE(dynamic_cast<GrokACPPermissionTransport*>(interaction.transport.get()), nullptr);
    const auto& request = interaction.request;
    EXPECT_EQ(request.toolName, c.toolName);
    EXPECT_EQ(request.toolUseId, c.toolCall["toolCallId"]);
    EXPECT_EQ(request.toolInput ? toJson(*request.toolInput) : json(), c.toolInput);
    EXPECT_EQ(request.permissionSuggestions ? toJson(*request.permissionSuggestions) : json(), c.suggestions);
    EXPECT_EQ(request.title, "Permission Required");
    EXPECT_EQ(request.message, c.message);
    EXPECT_EQ(request.projectName, "proj");
  }
}

TEST_F(GrokBuildSourceTest, APlanFromTheAgentAsksForApproval) {
  startWithAgent();
  agentSays(
      request(6, "_x.ai/exit_plan_mode", {{"sessionId", "other"}, {"toolCallId", "p1"}, {"planContent", "1. a"}}));
  const auto& interaction = subscriber.interactions.back();
  ASSERT_NE(dynamic_cast<GrokACPPlanTransport*>(interaction.transport.get()), nullptr);
  EXPECT_EQ(interaction.request.toolName, "ExitPlanMode");
  EXPECT_EQ(interaction.request.toolInputValues(), (json{{"planContent", "1. a"}}));
  EXPECT_EQ(interaction.request.title, "Plan Ready");
  EXPECT_EQ(interaction.request.message, "Grok Build is ready to proceed with its plan.");
  EXPECT_EQ(interaction.request.projectDir, std::nullopt);
  EXPECT_EQ(interaction.request.projectName, std::nullopt);
}

TEST_F(GrokBuildSourceTest, RequestsWithoutTheirRequiredMembersAreDropped) {
  startWithAgent();
  const json toolCall = {{"toolCallId", "t"}};
  const json options = json::array({{{"kind", "allow_once"}, {"optionId", "o"}}});
  const std::pair<std::string, json> requests[] = {
      {"x.ai/ask_user_question", {{"toolCallId", "t"}, {"questions", json::array({json::object()})}}},
      {"x.ai/ask_user_question", questionParams("t", json::array())},
      {"x.ai/ask_user_question", questionParams("t", json::array({"Q"}))},
      {"session/request_permission", {{"sessionId", "s1"}, {"toolCall", {{"title", "x"}}}, {"options", options}}},
      {"session/request_permission", {{"sessionId", "s1"}, {"toolCall", toolCall}, {"options", json::array()}}},
      {"session/request_permission", {{"toolCall", toolCall}, {"options", options}}},
      {"x.ai/exit_plan_mode", {{"sessionId", "s1"}, {"toolCallId", 4}}},
  };
  for (const auto& [method, params] : requests) agentSays(request(9, method, params));
  loop.advance(5);
  EXPECT_TRUE(subscriber.interactions.empty());
  EXPECT_TRUE(results().empty());
}

TEST_F(GrokBuildSourceTest, ANewerRequestOrASettlementClosesTheOpenCard) {
  startWithAgent();
  int closes = 0;
  agentSays(request(1, "x.ai/ask_user_question", questionParams("t1")));
  subscriber.interactions.back().transport->onRemoteClose([&] { ++closes; });
  agentSays(request(2, "x.ai/ask_user_question", questionParams("t1")));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(subscriber.interactions.size(), 2u);
  const auto second = subscriber.interactions.back().transport;
  EXPECT_TRUE(second->isAlive());

  // A settlement also ends a fallback still waiting for the same tool call.
  askQuestion("t1");
  agentSays(settled("t1"));
  loop.advance(5);
  EXPECT_FALSE(second->isAlive());
  EXPECT_EQ(subscriber.interactions.size(), 2u);
  EXPECT_TRUE(results().empty());
}

TEST_F(GrokBuildSourceTest, StoppingClosesOpenCardsWithoutAnsweringAndCancelsFallbacks) {
  startWithAgent();
  int closes = 0;
  agentSays(request(1, "x.ai/ask_user_question", questionParams("t1")));
  subscriber.interactions.back().transport->onRemoteClose([&] { ++closes; });
  askQuestion("t2");
  source->stop();
  loop.advance(5);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(subscriber.interactions.size(), 1u);
  EXPECT_TRUE(results().empty());
  EXPECT_TRUE(agent.terminated());
}

TEST(GrokBuildSourceWithoutGrokTest, HooksKeepWorkingWhenTheBridgeCannotStart) {
  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  testing::FakeGrokAgent agent;
  auto bridge =
      GrokACPBridge::create({.queue = loop, .main = loop, .launch = agent.launcher(), .appVersion = "1"});
  auto source = GrokBuildSource::create({.main = loop, .clock = loop.clock(), .bridge = bridge, .terminalFocus = {}});
  testing::RecordingSubscriber subscriber{*source};
  source->start();
  loop.runPending();
  source->handleHookEvent(AgentEvent({.hookEventName = "PreToolUse", .sessionId = "s1", .cwd = "/w",
                                      .toolName = "AskUserQuestion", .toolUseId = "t", .source = "grok"},
                                     loop.clock()));
  loop.advance(1.5);
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PreToolUse", "interaction AskUserQuestion"}));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"[tovix-desktop] Grok ACP bridge unavailable: Grok Build is not installed.",
                                      "[tovix-desktop] Could not subscribe to Grok session s1: Grok Build is not "
                                      "installed."}));
  EXPECT_TRUE(agent.launches.empty());
}

}  // namespace
}  // namespace tovix::agents
