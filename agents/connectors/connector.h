#pragma once

#include <functional>
#include <memory>
#include <string>

#include "agents/agent_event.h"
#include "control/interactions/agent_display_info.h"
#include "control/interactions/connector_interaction.h"
#include "platform/held_connection.h"
#include "platform/task.h"

namespace tovix::agents {

// An agent source that can be started and stopped.
class Connector {
 public:
  virtual ~Connector() = default;
  virtual const std::string& id() const = 0;
  virtual const control::AgentDisplayInfo& displayInfo() const = 0;
  // Throws when the source cannot start.
  virtual void start() = 0;
  virtual void stop() = 0;
};

// A connector that emits agent events through `onEvent`.
class AgentEventConnector : public virtual Connector {
 public:
  std::function<void(const AgentEvent&)> onEvent;
};

// A connector that hands on what agents wait for; it awaits `onInteraction`
// for each interaction.
class InteractionConnector : public virtual Connector {
 public:
  std::function<platform::Task<void>(control::ConnectorInteraction)> onInteraction;
};

// A connector fed by the local server's hook route.
class LocalHookConnector : public AgentEventConnector, public InteractionConnector {
 public:
  virtual bool acceptsHook(const AgentEvent& event) const = 0;
  virtual void handleHookEvent(const AgentEvent& event) = 0;
  // Takes the permission request and the connection its answer is owed on;
  // from here on the connector owns that answer.
  virtual void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) = 0;
};

}  // namespace tovix::agents
