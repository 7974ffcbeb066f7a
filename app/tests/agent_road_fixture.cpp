#include "app/tests/agent_road_fixture.h"

#include "agents/agent_event_lifecycle_mapper.h"
#include "agents/monitors/inert_claude_session_monitor.h"
#include "agents/monitors/inert_codex_session_monitor.h"

namespace tovix::app {

using agents::AgentSource;

AgentRoadFixture::AgentRoadFixture()
    : registry(agents::ConnectorRegistry::create(
          {.main = f.loop, .clock = f.loop.clock(), .diagnostics = f.hookDiagnostics})),
      router(server::LocalHookRouter::create(
          *f.server, *registry,
          {.main = f.loop, .diagnostics = f.hookDiagnostics, .analytics = f.analytics, .clock = f.loop.clock()})),
      claude(agents::ClaudeCodeSource::create(
          agents::SessionMonitoringMode::events,
          {.main = f.loop,
           .clock = f.loop.clock(),
           .notifications = notifications,
           .accounts = accounts,
           .interruptObserver = {f.loop, background, f.loop.clock(),
                                 std::make_shared<agents::TranscriptFiles>(std::vector{f.home.path() / ".claude"})},
           .monitorFactory = agents::InertClaudeSessionMonitor::factory()})),
      codex(agents::CodexSource::create({.main = f.loop,
                                         .clock = f.loop.clock(),
                                         .monitorFactory = agents::InertCodexSessionMonitor::factory(),
                                         .monitoringMode = agents::SessionMonitoringMode::events,
                                         .sessionsRoot = f.home.path() / ".codex" / "sessions",
                                         .terminalFocus = {}})),
      cursor(agents::CursorSource::create({.main = f.loop, .clock = f.loop.clock()})) {
  router->wire();
  registry->registerConnector(claude);
  registry->registerConnector(codex);
  registry->registerConnector(cursor);
  lease(claude->id(), AgentSource::claudeCode);
  lease(codex->id(), AgentSource::codex);
  lease(cursor->id(), AgentSource::cursor);
}

void AgentRoadFixture::lease(const std::string& connectorId, AgentSource source) {
  registry->subscribe(
      connectorId,
      [this, source](const agents::AgentEvent& event) {
        const auto policy = agents::AgentLifecycleMappingPolicy::forAgent(source);
        if (const auto sessionEvent = agents::AgentEventLifecycleMapper::sessionEvent(event, policy))
          sessions.recordSessionEvent(*sessionEvent);
      },
      [this](control::ConnectorInteraction interaction) { return takeInteraction(std::move(interaction)); });
  ASSERT_TRUE(registry->acquire(connectorId, "test-app"));
}

platform::ProcessResult AgentRoadFixture::hook(const std::string& source, const std::string& body) {
  return runHookSender(HOOK_SENDER_BINARY, source, body);
}

const agents::AgentSession* AgentRoadFixture::session(const std::string& id) const {
  for (const auto& candidate : sessions.sessions())
    if (candidate.id == id) return &candidate;
  return nullptr;
}

}  // namespace tovix::app
