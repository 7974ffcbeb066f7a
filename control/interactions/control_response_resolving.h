#pragma once

#include "platform/uuid.h"

namespace tovix::control {

// Ends open interactions. Both operations do nothing for an id that is no
// longer open.
class ControlResponseResolving {
 public:
  virtual ~ControlResponseResolving() = default;
  // Ends the interaction without sending anything to the agent.
  virtual void silentRemove(const platform::Uuid& id) = 0;
  // The agent side of the interaction's reply channel closed.
  virtual void activeInteractionRemoteClosed(const platform::Uuid& id) = 0;
};

}  // namespace tovix::control
