#include "dashboard/kit/agent_logo_strip.h"

#include "ui/views.h"

namespace tovix::dashboard {

ui::View AgentLogoStrip::view() const {
  std::vector<ui::View> tiles;
  for (const AgentChipModel& agent : agents) {
    const bool dimmed = agent.state == AgentChipState::notConnected || agent.state == AgentChipState::paused;
    tiles.push_back(
        AgentLogoTile{agent.source, size, dimmed, agent.state == AgentChipState::attention}.view().help(agent.name));
  }
  return ui::HStack({.spacing = spacing}, std::move(tiles));
}

}  // namespace tovix::dashboard
