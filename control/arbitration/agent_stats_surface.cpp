#include "control/arbitration/agent_stats_surface.h"

#include "control/arbitration/app_control_states.h"
#include "control/arbitration/control_arbiter.h"

namespace tovix::control {

AgentStatsDisplayState AgentStatsSurface::displayState() const {
  const ControlState state{.appStates = appControlStates(appControlStateChannel_),
                           .agentStats = channel_.displayState()};
  return ControlArbiter::resolve(state, clock_.now()).agentStatsDisplay;
}

}  // namespace tovix::control
