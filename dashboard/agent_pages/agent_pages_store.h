#pragma once

#include "agents/agent_source.h"
#include "diagnostics/app_health_snapshot_store.h"
#include "focus/ide_extension_status_store.h"
#include "server/local_server.h"

namespace tovix::agents {

// What the controllers of the agent pages use of the program's central store,
// which implements it; tests hand them a fake.
class AgentPagesStore {
 public:
  virtual ~AgentPagesStore() = default;

  virtual diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() = 0;
  virtual const server::LocalServer& localServer() const = 0;
  virtual focus::IDEExtensionStatusStore& ideExtensionStatusStore() = 0;
  // Drops the agent's alert that its hooks could not be installed or
  // refreshed at launch; nothing when there is none.
  virtual void clearHookHealthAlert(AgentSource source) = 0;
};

}  // namespace tovix::agents
