#pragma once

#include <optional>
#include <vector>

#include "control/arbitration/agent_stats_display_state.h"
#include "control/arbitration/app_control_state.h"
#include "control/arbitration/app_display_item.h"
#include "control/arbitration/resolved_app_attention.h"
#include "control/interactions/interaction_display.h"
#include "control/notifications/control_toast_entry.h"

namespace tovix::control {

// One snapshot of everything that competes for the overlay. A caller with
// nothing of a kind passes an empty list or the empty stats state.
struct ControlState {
  // Every app's attention claim, in any order.
  std::vector<AppControlState> appStates;
  // The live toasts, in the order the caller shows them.
  std::vector<ControlToastEntry> toasts;
  // The open request cards and ask cards, in the caller's order.
  std::vector<ActiveInteractionDisplay> activeInteractions;
  std::vector<AskInteractionDisplay> askInteractions;
  // The current display item of each app, in any order.
  std::vector<AppDisplayItem> appDisplayItems;
  // As published, before attention decides its visibility.
  AgentStatsDisplayState agentStats;
};

// What of the snapshot shows; the lists keep the snapshot's order.
struct ResolvedControlState {
  ResolvedAppAttention attention;
  std::vector<ControlToastEntry> visibleToasts;
  std::vector<ActiveInteractionDisplay> visibleActiveInteractions;
  std::vector<AskInteractionDisplay> visibleAskInteractions;
  std::optional<AppDisplayItem> activeAppDisplay;
  AgentStatsDisplayState agentStatsDisplay;
};

}  // namespace tovix::control
