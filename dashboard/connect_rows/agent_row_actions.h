#pragma once

#include <vector>

#include "dashboard/connect_rows/agent_row_action.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A row's trailing buttons, left to right, or a spinner while the row is busy.
// A destructive button asks its question over the window before it performs.
struct AgentRowActions {
  std::vector<AgentRowAction> actions;
  bool isBusy = false;

  ui::View view() const;
};

}  // namespace tovix::dashboard
