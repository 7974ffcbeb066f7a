#pragma once

#include <string>
#include <string_view>

#include "agents/agent_source.h"

namespace tovix::dashboard {

enum class AgentChipState { connected, attention, notConnected, paused };

// One agent shown as a chip or a logo. Two chips of one family share an identity.
struct AgentChipModel {
  agents::AgentSource source = agents::AgentSource::unknown;
  std::string name;  // hover help
  AgentChipState state = AgentChipState::notConnected;

  std::string_view id() const { return agents::rawValue(source); }
  bool operator==(const AgentChipModel&) const = default;
};

}  // namespace tovix::dashboard
