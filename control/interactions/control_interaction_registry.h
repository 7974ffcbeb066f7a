#pragma once

#include <memory>

#include "control/interactions/interaction_lifecycle_channel.h"

namespace tovix::control {

class ControlInteractionReading;
class ControlResponseRouting;

// The one object through which the request cards reach the interactions:
// what is open, where answers go, and what agents' apps may end.
struct ControlInteractionRegistry {
  std::shared_ptr<ControlInteractionReading> readModel;
  std::shared_ptr<ControlResponseRouting> responseRouter;
  std::shared_ptr<InteractionLifecycleManaging> lifecycleManager;
};

}  // namespace tovix::control
