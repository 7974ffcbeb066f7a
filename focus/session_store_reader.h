#pragma once

#include "agents/sessions/session_store.h"
#include "focus/control_session_reading.h"

namespace tovix::focus {

// The session store as the control surfaces read it.
class SessionStoreReader final : public ControlSessionReading {
 public:
  explicit SessionStoreReader(const agents::SessionStore& store) : store_(store) {}

  std::vector<agents::AgentSession> sessions() const override { return store_.sessions(); }
  std::vector<agents::AgentSession> activeSessions() const override { return store_.activeSessions(); }

 private:
  const agents::SessionStore& store_;
};

}  // namespace tovix::focus
