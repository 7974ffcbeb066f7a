#pragma once

#include <functional>
#include <vector>

#include "dashboard/connect_rows/agent_connection_row_model.h"
#include "focus/ide_status.h"

namespace tovix::agents {

// The "IDE extension" row of an agent's page, from the editors' extension
// states; its one button opens the extension page.
struct AgentIDEExtensionRow {
  static dashboard::AgentConnectionRowModel make(const std::vector<focus::IDEStatus>& statuses,
                                                 std::function<void()> manage);
};

}  // namespace tovix::agents
