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
};

}  // namespace tovix::agents
