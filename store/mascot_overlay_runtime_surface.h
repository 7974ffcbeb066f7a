#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_overlay_input_update.h"
#include "mascot/behavior/mascot_routing_policy.h"

namespace tovix::store {

// The running mascot player, as far as the store delivers resolved inputs to it.
class MascotEngineRuntime {
 public:
  virtual ~MascotEngineRuntime() = default;
  virtual void setResolvedInput(const std::string& name, const mascot::ConditionValue& value,
                                mascot::MascotBehaviorLoopExitMode loopExitMode,
                                const mascot::MascotRoutingPolicy& routingPolicy,
                                const std::optional<mascot::MascotBehaviorPayload>& payload,
                                const mascot::MascotOverlayInputOptions& options) = 0;
  virtual void setResolvedInputs(const std::vector<mascot::MascotOverlayInputUpdate>& updates,
                                 const std::string& evaluationInputName,
                                 mascot::MascotBehaviorLoopExitMode loopExitMode,
                                 const mascot::MascotRoutingPolicy& routingPolicy,
                                 const std::optional<mascot::MascotBehaviorPayload>& payload,
                                 const mascot::MascotOverlayInputOptions& options) = 0;
};

// The overlay's hold on the player: it keeps the values it is told to
// remember and replays them into a player attached later. Implemented by the
// overlay; the store only calls it.
class MascotOverlayRuntimeSurface {
 public:
  virtual ~MascotOverlayRuntimeSurface() = default;
  virtual void remember(const std::vector<mascot::MascotOverlayInputUpdate>& updates,
                        const std::optional<mascot::MascotBehaviorPayload>& payload) = 0;
  // The player attached right now, if any.
  virtual MascotEngineRuntime* runtime() = 0;
  virtual bool isAnySessionWorking() const = 0;
  // Whether the mascot hides itself while no session is working.
  virtual void updateAutoHide(bool anySessionWorking) = 0;
};

}  // namespace tovix::store
