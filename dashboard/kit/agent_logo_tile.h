#pragma once

#include <optional>
#include <string_view>

#include "agents/agent_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class AgentLogoTileSize { regular, small, footer, large };

// An agent's logo on a small white rounded tile with a hairline border; dimmed
// tiles are faded, and `attention` adds a pink dot at the top-trailing corner.
struct AgentLogoTile {
  agents::AgentSource source = agents::AgentSource::unknown;
  AgentLogoTileSize size = AgentLogoTileSize::regular;
  bool dimmed = false;
  bool attention = false;

  // The logo's resource name in "Images"; none for an unknown agent.
  static std::optional<std::string_view> resourceName(agents::AgentSource source);
  static std::string_view accessibilityLabel(agents::AgentSource source);

  ui::View view() const;
};

}  // namespace tovix::dashboard
