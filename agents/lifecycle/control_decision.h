#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/lifecycle/agent_lifecycle_toast.h"
#include "mascot/behavior/mascot_placement_preference.h"
#include "mascot/behavior/mascot_requested_input.h"

namespace tovix::agents {

// What the end of an agent's turn should change on screen: a toast, mascot
// requests to submit and earlier ones to withdraw in one transaction, and
// placements of the mascot panel, carried out in that order.
struct ControlDecision {
  struct Placement {
    mascot::MascotPlacementPreference preference = mascot::MascotPlacementPreference::stayVisible;
    bool animated = false;
    bool operator==(const Placement&) const = default;
  };

  std::optional<AgentLifecycleToast> toast;
  std::vector<mascot::MascotRequestedInput> mascotInputs;
  std::vector<std::string> clearInputIds;
  std::vector<Placement> placements;

  bool operator==(const ControlDecision&) const = default;
};

}  // namespace tovix::agents
