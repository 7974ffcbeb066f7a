#pragma once

#include "control/interactions/interaction_resolution_kind.h"
#include "platform/uuid.h"

namespace tovix::control {

// Ends open interactions. Every operation does nothing for an id that is no
// longer open.
class ControlResponseResolving {
 public:
  virtual ~ControlResponseResolving() = default;
  // Carries the user's answer to the agent and ends the interaction.
  virtual void resolve(const platform::Uuid& id, const InteractionResolutionKind& kind) = 0;
  // The user put the card away without answering.
  virtual void dismissFromOverlay(const platform::Uuid& id) = 0;
  // Ends the interaction without sending anything to the agent.
  virtual void silentRemove(const platform::Uuid& id) = 0;
  // The agent side of the interaction's reply channel closed.
  virtual void activeInteractionRemoteClosed(const platform::Uuid& id) = 0;
};

}  // namespace tovix::control
