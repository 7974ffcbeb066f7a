#include "dashboard/kit/agent_logo_strip.h"

#include "ui/views.h"

namespace tovix::dashboard {

ui::View AgentLogoStrip::view() const {
  std::vector<ui::View> tiles;
  for (const AgentChipModel& agent : agents) {
    const bool dimmed = agent.state == AgentChipState::notConnected || agent.state == AgentChipState::paused;
    const AgentLogoTile tile{agent.source, size, dimmed, agent.state == AgentChipState::attention,
                             logo ? logo(agent.source) : std::nullopt};
    tiles.push_back(tile.view().help(agent.name));
  }
  return ui::HStack({.spacing = spacing}, std::move(tiles));
}

}  // namespace tovix::dashboard
