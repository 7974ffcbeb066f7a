#pragma once

#include <string>

#include "platform/uuid.h"

namespace tovix::agents {

// What one active session of an agent is doing, as the agent apps see it.
struct AgentSessionActivity {
  enum class Phase { idle, running, compacting };
  enum class Detail { other, reading, thinking };

  std::string sessionId;
  Phase phase = Phase::idle;
  Detail detail = Detail::other;

  friend bool operator==(const AgentSessionActivity&, const AgentSessionActivity&) = default;
};

// The token of one registered activity observation.
struct AgentSessionActivitySubscription {
  platform::Uuid id;

  friend bool operator==(const AgentSessionActivitySubscription&, const AgentSessionActivitySubscription&) = default;
  friend auto operator<=>(const AgentSessionActivitySubscription&, const AgentSessionActivitySubscription&) = default;
};

}  // namespace tovix::agents
