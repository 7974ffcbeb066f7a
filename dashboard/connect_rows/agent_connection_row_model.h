#pragma once

#include <string>
#include <vector>

#include "dashboard/connect_rows/agent_connection_dot.h"
#include "dashboard/connect_rows/agent_row_action.h"

namespace tovix::dashboard {

// One way Tovix reaches an agent (its hooks, a plug-in, an editor extension),
// as a row of the agent's connection list; `id` is unique within the list.
struct AgentConnectionRowModel {
  std::string id;
  std::string title;
  std::string subtitle;
  bool subtitleIsWarning = false;
  AgentConnectionDot dot = AgentConnectionDot::notInstalled;
  // An operation on this item runs: a spinner stands in for the buttons.
  bool isBusy = false;
  std::vector<AgentRowAction> actions;
};

}  // namespace tovix::dashboard
