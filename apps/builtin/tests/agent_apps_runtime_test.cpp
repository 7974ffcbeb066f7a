#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/builtin/testing/agent_apps.h"
#include "agents/connectors/testing/fake_hook_connector.h"
#include "agents/sessions/session_store.h"
#include "apps/runtime/session_store_bindings.h"
#include "apps/runtime/testing/runtime_fixture.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"

namespace tovix::apps {
namespace {

using Strings = std::vector<std::string>;
using agents::testing::FakeHookConnector;

// The seven agent apps in the runtime over a real session store, notification
// store, control layer and connector registry, on one manual loop. Claude
// Code, Codex, Kimi Code and Cursor have connectors; the other three do not.
class AgentAppsRuntimeTest : public testing::RuntimeFixture {
 protected:
  AgentAppsRuntimeTest() {
    for (const auto& connector : {claude, codex, kimi, cursor}) registry->registerConnector(connector);
    remakeManager([this](AppRuntimeManager::Arguments& arguments) { bindSessionStore(arguments, sessionStore); });
    testing::installAgentPrograms(home.path());
    for (const auto& app : testing::makeAgentApps(claudeAccounts, home.path())) manager->registerApp(app);
    startPass();
  }
  // The apps hold the session store, which goes before the fixture.
  ~AgentAppsRuntimeTest() override { manager->stop(); }

  void emit(FakeHookConnector& connector, agents::AgentEvent::Fields fields) {
    connector.onEvent(agents::AgentEvent(std::move(fields), loop.clock()));
    loop.runPending();
  }

  void ask(FakeHookConnector& connector, const std::string& sourceId,
           std::shared_ptr<control::ResponseTransport> transport) {
    auto request = control::testing::bashRequest("t1");
    request.source = sourceId;
    platform::spawn(loop, connector.onInteraction({sourceId, std::move(request), std::move(transport)}));
    loop.runPending();
  }

  // "<id> <status> <phase>" of the session, or "none".
  std::string session(const std::string& id) const {
    for (const auto& session : sessionStore.sessions()) {
      if (session.id != id) continue;
      return id + (session.status == agents::AgentSession::Status::active ? " active " : " ended ") +
             std::string(agents::rawValue(session.phase));
    }
    return "none";
  }

  // The held requests in the mascot's arbiter as "<source> <input> <priority>", sorted.
  Strings held() const {
    Strings lines;
    for (const auto& request : manager->mascotControl()->inputArbiter().requestedInputs()) {
      if (request.inputLifetime != mascot::MascotInputLifetime::held) continue;
      lines.push_back(request.source + " " + request.name() + " " + std::to_string(static_cast<int>(request.priority)));
    }
    std::ranges::sort(lines);
    return lines;
  }

  std::shared_ptr<FakeHookConnector> claude = connector("claude-code-hooks");
  std::shared_ptr<FakeHookConnector> codex = connector("codex-hooks");
  std::shared_ptr<FakeHookConnector> kimi = connector("kimi-code-hooks");
  std::shared_ptr<FakeHookConnector> cursor = connector("cursor-hooks");
  agents::SessionsFile sessionsFile{storage};
  agents::SessionStore sessionStore{sessionsFile, [](std::int32_t) { return std::nullopt; }};

 private:
  static std::shared_ptr<FakeHookConnector> connector(const std::string& id) {
    return std::make_shared<FakeHookConnector>(id, Strings{id});
  }
};

TEST_F(AgentAppsRuntimeTest, EveryAgentAppRunsAndLeasesTheConnectorsThatExist) {
  Strings running;
  for (const auto& app : manager->runningApps()) {
    running.push_back(app->id());
    EXPECT_TRUE(std::dynamic_pointer_cast<AgentSystemApp>(app)->isStarted());
  }
  EXPECT_EQ(running, (Strings{"claude-code", "codex", "kimi-code", "grok-build", "opencode", "cursor", "hermes"}));
  for (const auto& id : {"claude-code-hooks", "codex-hooks", "kimi-code-hooks", "cursor-hooks"})
    EXPECT_TRUE(registry->isActive(id)) << id;
  for (const auto& id : {"grok-build-hooks", "opencode-plugin", "hermes"})
    EXPECT_FALSE(registry->isActive(id)) << id << " has no connector yet";

  const auto app = std::dynamic_pointer_cast<AgentSystemApp>(manager->runningApps().front());
  manager->stop();
  EXPECT_FALSE(app->isStarted());
  EXPECT_EQ(claude->stops, 1);
  EXPECT_FALSE(registry->isActive("claude-code-hooks"));
}

TEST_F(AgentAppsRuntimeTest, HookEventsMoveSessionsThroughTheirPhasesAndIntoTheSessionsFile) {
  struct Step {
    FakeHookConnector* connector;
    agents::AgentEvent::Fields fields;
    std::string expected;
  };
  const std::vector<Step> steps = {
      {claude.get(), {.hookEventName = "SessionStart", .sessionId = "c1", .cwd = "/work/tovix"}, "c1 active idle"},
      {claude.get(), {.hookEventName = "UserPromptSubmit", .sessionId = "c1"}, "c1 active running"},
      {claude.get(), {.hookEventName = "PreToolUse", .sessionId = "c1", .toolName = "Read"}, "c1 active running"},
      {claude.get(), {.hookEventName = "PreCompact", .sessionId = "c1"}, "c1 active compacting"},
      {claude.get(), {.hookEventName = "PostCompact", .sessionId = "c1"}, "c1 active idle"},
      {claude.get(), {.hookEventName = "PostToolUse", .sessionId = "c1"}, "c1 active running"},
      {claude.get(), {.hookEventName = "Stop", .sessionId = "c1"}, "c1 active idle"},
      {codex.get(), {.hookEventName = "SessionStart", .sessionId = "x1"}, "x1 active idle"},
      {codex.get(), {.hookEventName = "UserPromptSubmit", .sessionId = "x1"}, "x1 active running"},
      {codex.get(), {.hookEventName = "Stop", .sessionId = "x1"}, "x1 active idle"},
      {cursor.get(), {.hookEventName = "SessionStart", .sessionId = "u1"}, "u1 active idle"},
      {cursor.get(), {.hookEventName = "PreToolUse", .sessionId = "u1", .toolName = "Shell"}, "u1 active running"},
      {cursor.get(), {.hookEventName = "Stop", .sessionId = "u1"}, "u1 ended idle"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.fields.hookEventName + " " + *step.fields.sessionId);
    const auto id = *step.fields.sessionId;
    emit(*step.connector, step.fields);
    EXPECT_EQ(session(id), step.expected);
  }
  Strings stored;
  for (const auto& session : sessionsFile.load())
    stored.push_back(session.id + " " + std::string(agents::rawValue(session.agentSource)));
  std::ranges::sort(stored);
  EXPECT_EQ(stored, (Strings{"c1 claudeCode", "u1 cursor", "x1 codex"}));
}

TEST_F(AgentAppsRuntimeTest, SessionActivityBecomesWorkingWaitingReadingAndThinking) {
  emit(*claude, {.hookEventName = "PreToolUse", .sessionId = "c1", .toolName = "Read"});
  EXPECT_EQ(held(), (Strings{"claude-code action::reading 59", "claude-code behavior::working 60"}));
  emit(*claude, {.hookEventName = "UserPromptSubmit", .sessionId = "c1"});
  EXPECT_EQ(held(), (Strings{"claude-code action::thinking 59", "claude-code behavior::working 60"}));
  emit(*cursor, {.hookEventName = "PreToolUse", .sessionId = "u1", .toolName = "Read"});
  EXPECT_EQ(held(), (Strings{"claude-code action::thinking 59", "claude-code behavior::working 60",
                             "cursor behavior::working 60"}))
      << "Cursor asks for no reading or thinking";
  emit(*claude, {.hookEventName = "PreCompact", .sessionId = "c1"});
  EXPECT_EQ(held(), (Strings{"claude-code behavior::waiting 64", "cursor behavior::working 60"}));
  emit(*claude, {.hookEventName = "Stop", .sessionId = "c1"});
  emit(*cursor, {.hookEventName = "Stop", .sessionId = "u1"});
  EXPECT_EQ(held(), Strings{});

  emit(*codex, {.hookEventName = "UserPromptSubmit", .sessionId = "x1"});
  EXPECT_EQ(held(), (Strings{"codex action::thinking 59", "codex behavior::working 60"}));
  manager->pauseApp("codex");
  EXPECT_EQ(held(), Strings{}) << "a stopped app withdraws its requests";
}

TEST_F(AgentAppsRuntimeTest, PhaseChangesWithinOneTurnReachTheMascotOnceAsTheirLastState) {
  emit(*claude, {.hookEventName = "PreToolUse", .sessionId = "c1", .toolName = "Read"});
  const auto before = held();
  const auto send = [this](const char* name) {
    claude->onEvent(agents::AgentEvent({.hookEventName = name, .sessionId = "c1"}, loop.clock()));
  };
  for (const char* name : {"Stop", "UserPromptSubmit", "PreCompact"}) send(name);
  EXPECT_EQ(held(), before) << "the mascot hears of the burst after the turn";
  loop.runPending();
  EXPECT_EQ(held(), (Strings{"claude-code behavior::waiting 64"}));

  send("UserPromptSubmit");
  manager->pauseApp("claude-code");
  loop.runPending();
  EXPECT_EQ(held(), Strings{}) << "a stopped app hears nothing that was still pending";
}

TEST_F(AgentAppsRuntimeTest, AClaudeCodePermissionRequestWaitsAsAPendingRowAndTheAnswerIsWrittenBack) {
  emit(*claude, {.hookEventName = "PreToolUse", .sessionId = "s1", .toolName = "Bash", .toolUseId = "t1"});
  const auto transport = std::make_shared<control::testing::FakeResponseTransport>(
      control::ResponseCapabilities{control::ResponseCapability::permissionResponse});
  ask(*claude, "claude-code", transport);
  const auto pending = store->pending();
  ASSERT_EQ(pending.size(), 1u);
  const auto cards = store->activeRequestDisplays();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id, pending[0].id);
  EXPECT_EQ(cards[0].sessionId, "s1");
  EXPECT_TRUE(std::ranges::count(held(), std::string("claude-code behavior::attention 95")) == 1);

  control.interactionActionRouter().decide(pending[0].id, control::PermissionDecision::allow);
  loop.runPending();
  EXPECT_EQ(transport->sent, Strings{"allow"});
  EXPECT_TRUE(store->pending().empty());
  EXPECT_EQ(std::ranges::count(held(), std::string("claude-code behavior::attention 95")), 0);
}

TEST_F(AgentAppsRuntimeTest, ACodexRequestHandsTheAgentBackToItsOwnPrompt) {
  const auto transport = std::make_shared<control::testing::FakeResponseTransport>(
      control::ResponseCapabilities{control::ResponseCapability::openTerminal});
  ask(*codex, "codex", transport);
  const auto pending = store->pending();
  ASSERT_EQ(pending.size(), 1u);
  control.interactionActionRouter().decide(pending[0].id, control::PermissionDecision::allow);
  loop.runPending();
  EXPECT_EQ(transport->sent, Strings{"native-prompt"});
}

}  // namespace
}  // namespace tovix::apps
