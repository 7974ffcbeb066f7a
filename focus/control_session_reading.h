#pragma once

#include <vector>

#include "agents/sessions/agent_session.h"

namespace tovix::focus {

// Reads the agents' sessions for focusing and the control surfaces. Read on
// the main thread.
class ControlSessionReading {
 public:
  virtual ~ControlSessionReading() = default;
  // Every known session.
  virtual std::vector<agents::AgentSession> sessions() const = 0;
  // The sessions still active, in the same order.
  virtual std::vector<agents::AgentSession> activeSessions() const = 0;
};

// Stands in where no session store is available: knows no session.
class EmptyControlSessionReader final : public ControlSessionReading {
 public:
  std::vector<agents::AgentSession> sessions() const override { return {}; }
  std::vector<agents::AgentSession> activeSessions() const override { return {}; }
};

}  // namespace tovix::focus
