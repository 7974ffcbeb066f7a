// Hooks from the real hook program, through the real server and router, to
// the connectors, into the session store and back to the agent, with the test
// standing in for the built-in agent apps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "agents/agent_event_lifecycle_mapper.h"
#include "agents/connectors/claude_code_source.h"
#include "agents/connectors/codex_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/connectors/cursor_source.h"
#include "agents/monitors/inert_claude_session_monitor.h"
#include "agents/monitors/inert_codex_session_monitor.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/sessions_file.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "server/local_hook_router.h"
#include "server/testing/live_server.h"

namespace tovix::app {
namespace {

using agents::AgentEvent;
using agents::AgentSession;
using agents::AgentSource;

class AgentRoad : public ::testing::Test, public server::testing::LiveServer {
 protected:
  AgentRoad() {
    router->wire();
    registry->registerConnector(claude);
    registry->registerConnector(codex);
    registry->registerConnector(cursor);
    lease(claude->id(), AgentSource::claudeCode);
    lease(codex->id(), AgentSource::codex);
    lease(cursor->id(), AgentSource::cursor);
  }

  // What a built-in agent app does: demand its connector, fold its events
  // into the sessions, and take its interactions.
  void lease(const std::string& connectorId, AgentSource source) {
    registry->subscribe(
        connectorId,
        [this, source](const AgentEvent& event) {
          const auto policy = agents::AgentLifecycleMappingPolicy::forAgent(source);
          if (const auto sessionEvent = agents::AgentEventLifecycleMapper::sessionEvent(event, policy))
            sessions.recordSessionEvent(*sessionEvent);
        },
        [this](control::ConnectorInteraction interaction) -> platform::Task<void> {
          interactions.push_back(interaction.request.toolName.value_or("-"));
          interaction.transport->sendDecision(control::PermissionDecision::allow);
          co_return;
        });
    ASSERT_TRUE(registry->acquire(connectorId, "test-app"));
  }

  platform::ProcessResult hook(const std::string& source, const std::string& body) {
    return runHookSender(HOOK_SENDER_BINARY, source, body);
  }
  const AgentSession* session(const std::string& id) const {
    for (const auto& candidate : sessions.sessions())
      if (candidate.id == id) return &candidate;
    return nullptr;
  }
  AgentSession::Phase phaseOf(const std::string& id) const { return session(id)->phase; }

  platform::ManualLoop background;
  platform::NotificationCenter notifications;
  agents::ClaudeAccountRegistry accounts{*f.appDefaults, f.home.path(), notifications};
  account::LocalStorage storage{f.paths, *f.appDefaults, f.loop.clock()};
  agents::SessionsFile sessionsFile{storage};
  agents::SessionStore sessions{sessionsFile, [](std::int32_t) { return std::nullopt; }};
  std::shared_ptr<agents::ConnectorRegistry> registry =
      agents::ConnectorRegistry::create({.main = f.loop, .clock = f.loop.clock(), .diagnostics = f.hookDiagnostics});
  std::shared_ptr<server::LocalHookRouter> router = server::LocalHookRouter::create(
      *f.server, *registry,
      {.main = f.loop, .diagnostics = f.hookDiagnostics, .analytics = f.analytics, .clock = f.loop.clock()});
  std::shared_ptr<agents::ClaudeCodeSource> claude = agents::ClaudeCodeSource::create(
      agents::SessionMonitoringMode::events,
      {.main = f.loop,
       .clock = f.loop.clock(),
       .notifications = notifications,
       .accounts = accounts,
       .interruptObserver = {f.loop, background, f.loop.clock(),
                             std::make_shared<agents::TranscriptFiles>(std::vector{f.home.path() / ".claude"})},
       .monitorFactory = agents::InertClaudeSessionMonitor::factory()});
  std::shared_ptr<agents::CodexSource> codex =
      agents::CodexSource::create({.main = f.loop,
                                   .clock = f.loop.clock(),
                                   .monitorFactory = agents::InertCodexSessionMonitor::factory(),
                                   .monitoringMode = agents::SessionMonitoringMode::events,
                                   .sessionsRoot = f.home.path() / ".codex" / "sessions",
                                   .terminalFocus = {}});
  std::shared_ptr<agents::CursorSource> cursor = agents::CursorSource::create({.main = f.loop, .clock = f.loop.clock()});
  std::vector<std::string> interactions;
};

TEST_F(AgentRoad, AClaudeCodeTurnBecomesASessionOnDisk) {
  const std::string session = R"("session_id":"s1","cwd":"/home/a/work/app")";
  const struct {
    std::string hook;
    AgentSession::Phase phase;
  } steps[] = {
      {"SessionStart", AgentSession::Phase::idle},
      {"UserPromptSubmit", AgentSession::Phase::running},
      {"PreToolUse", AgentSession::Phase::running},
      {"Stop", AgentSession::Phase::idle},
  };
  for (const auto& step : steps) {
    const auto* existing = this->session("s1");
    const auto before = existing ? existing->eventCount : 0;
    const auto result = hook("claude-code", R"({"hook_event_name":")" + step.hook + R"(",)" + session +
                                                R"(,"tool_name":"Read"})");
    EXPECT_EQ(result.exitCode, 0) << step.hook << ": " << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes, "");
    ASSERT_TRUE(pumpUntil([&] { return this->session("s1") && this->session("s1")->eventCount > before; }))
        << step.hook;
    EXPECT_EQ(phaseOf("s1"), step.phase) << step.hook;
  }
  const auto* recorded = this->session("s1");
  EXPECT_EQ(recorded->agentSource, AgentSource::claudeCode);
  EXPECT_EQ(recorded->projectName, "app");
  EXPECT_EQ(recorded->status, AgentSession::Status::active);

  const auto onDisk = agents::SessionsFile(storage).load();
  ASSERT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(onDisk[0].id, "s1");
  EXPECT_EQ(onDisk[0].phase, AgentSession::Phase::idle);
  EXPECT_EQ(onDisk[0].eventCount, 4);
}

TEST_F(AgentRoad, AClaudeCodePermissionRequestIsAnsweredThroughItsInteraction) {
  const auto result = hook("claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"s2","tool_name":"Bash"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes,
            R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})");
  EXPECT_EQ(interactions, std::vector<std::string>{"Bash"});
  EXPECT_EQ(phaseOf("s2"), AgentSession::Phase::running) << "the request itself is recorded first";
}

TEST_F(AgentRoad, ACodexPermissionRequestIsLeftToCodexItself) {
  const auto result = hook("codex-cli", R"({"hook_event_name":"PermissionRequest","session_id":"c1","tool_name":"shell"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "") << "the empty 200 hands the prompt back";
  EXPECT_EQ(interactions, std::vector<std::string>{"shell"}) << "the user was still offered the terminal";
  EXPECT_EQ(session("c1")->agentSource, AgentSource::codex);
}

TEST_F(AgentRoad, CursorHooksAreTranslatedAndItsStopEndsTheSession) {
  const std::string session = R"("conversation_id":"k1","cwd":"/home/a/site")";
  for (const char* name : {"sessionStart", "beforeSubmitPrompt"}) {
    const auto result = hook("cursor", R"({"hook_event_name":")" + std::string(name) + R"(",)" + session + "}");
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.standardError.bytes;
  }
  ASSERT_TRUE(pumpUntil([&] { return this->session("k1") && this->session("k1")->eventCount == 2; }));
  EXPECT_EQ(phaseOf("k1"), AgentSession::Phase::running);
  EXPECT_EQ(this->session("k1")->agentSource, AgentSource::cursor);

  EXPECT_EQ(hook("cursor", R"({"hook_event_name":"stop",)" + session + "}").exitCode, 0);
  ASSERT_TRUE(pumpUntil([&] { return this->session("k1")->status == AgentSession::Status::ended; }));
  EXPECT_EQ(agents::SessionsFile(storage).load().front().status, AgentSession::Status::ended);
}

}  // namespace
}  // namespace tovix::app
