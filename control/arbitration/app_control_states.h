#pragma once

#include <vector>

#include "control/arbitration/app_control_state.h"
#include "control/arbitration/app_control_state_channel.h"

namespace tovix::control {

// Every app state the channel holds, for a control snapshot.
inline std::vector<AppControlState> appControlStates(const AppControlStateChannel& channel) {
  std::vector<AppControlState> states;
  for (const auto& [appId, state] : channel.statesByAppId()) states.push_back(state);
  return states;
}

}  // namespace tovix::control
