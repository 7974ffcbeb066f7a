#pragma once

#include "agents/agent_session_event.h"
#include "agents/agent_source.h"

namespace tovix::agents {

// How one agent's hooks read as session lifecycle changes.
struct AgentLifecycleMappingPolicy {
  AgentSource source = AgentSource::unknown;
  // Whether "UserPromptSubmit" and "TurnStarted" mean running.
  bool promptMarksRunning = true;
  // Whether "PostToolUse" and "PostToolUseFailure" mean running.
  bool postToolMarksRunning = true;
  AgentSessionEvent::Kind postCompactKind = AgentSessionEvent::Kind::running();
  // For a "Stop" that was not interrupted.
  AgentSessionEvent::Kind stopKind = AgentSessionEvent::Kind::idle();
  // For "Interrupt", "StopCancelled" and an interrupted "Stop".
  AgentSessionEvent::Kind interruptKind = AgentSessionEvent::Kind::idle();

  // What each built-in agent app passes: after a compaction Claude Code is
  // idle and every other agent running again; Codex's post-tool hooks leave
  // the phase alone; a Cursor "Stop" ends the session.
  static AgentLifecycleMappingPolicy forAgent(AgentSource source) {
    using Kind = AgentSessionEvent::Kind;
    AgentLifecycleMappingPolicy policy{.source = source};
    switch (source) {
      case AgentSource::claudeCode:
        policy.postCompactKind = Kind::idle();
        break;
      case AgentSource::codex:
        policy.postToolMarksRunning = false;
        break;
      case AgentSource::cursor:
        policy.stopKind = Kind::ended();
        break;
      default:
        break;
    }
    return policy;
  }
};

}  // namespace tovix::agents
