#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dashboard/kit/agent_chip_model.h"
#include "dashboard/kit/agent_logo_tile.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A row of agent logos, dimmed when not connected or paused and marked when
// they need attention; each names its agent as hover help.
struct AgentLogoStrip {
  std::vector<AgentChipModel> agents;
  AgentLogoTileSize size = AgentLogoTileSize::regular;
  double spacing = 8;
  // The logo image of each agent (AgentLogoImages::image); without it every tile shows its symbol.
  std::function<std::optional<std::string>(agents::AgentSource)> logo;

  ui::View view() const;
};

}  // namespace tovix::dashboard
