#pragma once

#include <functional>
#include <string>

#include "dashboard/connect_rows/agent_row_action.h"

namespace tovix::agents {

// The "Uninstall" button of a connection row, asking `question` with
// `message` before it performs.
dashboard::AgentRowAction uninstallAction(std::string question, std::string message, std::function<void()> perform);

}  // namespace tovix::agents
