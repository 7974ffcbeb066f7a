#pragma once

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

  ui::View view() const;
};

}  // namespace tovix::dashboard
