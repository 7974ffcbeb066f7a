#pragma once

#include <string_view>

namespace tovix::control {

// Where a jump to an agent started, as analytics records it.
enum class AgentJumpSurface {
  homeStage,
  requestCard,
  sessionRow,
  menuBar,
  statsPill,
  shortcut,
  cardShortcut,
  mascotCard,
  collapsedPill,
};

// "home_stage", "request_card", "session_row", "menu_bar", "stats_pill",
// "shortcut", "card_shortcut", "mascot_card", "collapsed_pill".
std::string_view analyticsValue(AgentJumpSurface surface);

}  // namespace tovix::control
