#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "agents/agent_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class AgentLogoTileSize { regular, small, footer, large };

// An agent's logo on a small white rounded tile with a hairline border; dimmed
// tiles are grey and faded, and `attention` adds a pink dot at the top-trailing
// corner. Without a logo image the tile shows a terminal symbol.
struct AgentLogoTile {
  agents::AgentSource source = agents::AgentSource::unknown;
  AgentLogoTileSize size = AgentLogoTileSize::regular;
  bool dimmed = false;
  bool attention = false;
  // The image name of the source's logo, as AgentLogoImages finds it.
  std::optional<std::string> logo;

  static std::string_view accessibilityLabel(agents::AgentSource source);

  ui::View view() const;
};

}  // namespace tovix::dashboard
