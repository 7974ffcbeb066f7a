#pragma once

#include "dashboard/connect_rows/agent_connection_row_model.h"
#include "ui/view.h"

namespace tovix::dashboard {

// One row of an agent's connection list: the dot, the name over its status
// line, and the row's buttons on the right.
struct AgentConnectionRowView {
  AgentConnectionRowModel row;
  bool isFirst = false;

  ui::View view() const;
};

}  // namespace tovix::dashboard
